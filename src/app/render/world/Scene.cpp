/*
 * Places points of an object's Look box in the world through Item::World, so scale, rotation and
 * position apply alike; Extent leaves rotation out and cannot go negative.
 */
#include "app/render/world/Scene.h"

#include "scenes/Look.h"

#include <cmath>

namespace omnibus::world {

Vector3 Item::Centre() const { return World(look->offset); }

Vector3 Item::Box(float u, float v, float w) const {
  const Vector3 half = look->size * 0.5f;
  return World(look->offset + Vector3{half.x * u, half.y * v, half.z * w});
}

Vector3 Item::Extent() const {
  return {std::fabs(look->size.x * scale.x), std::fabs(look->size.y * scale.y), std::fabs(look->size.z * scale.z)};
}

}  // namespace omnibus::world
