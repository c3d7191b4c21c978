/*
 * Forwards a static ray cast to the physics system of whichever World is current at the call.
 */
#include "platform/physics/Physics.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace omnibus {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
  return World::current().system<PhysicsSystem>().Raycast(ray, hit, maxDistance);
}

}  // namespace omnibus
