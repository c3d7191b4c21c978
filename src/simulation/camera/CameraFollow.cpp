/*
 * Records the horizontal offset from the target once, then eases back towards it each frame while
 * keeping its own height.
 */
#include "simulation/camera/CameraFollow.h"

#include "platform/time/Time.h"

namespace omnibus {

void CameraFollow::Start() {
  if (target == nullptr) return;
  const Vector3 own = transform().position();
  const Vector3 followed = target->position();
  XOffset = own.x - followed.x;
  ZOffset = own.z - followed.z;
}

void CameraFollow::Update() {
  if (target == nullptr) return;
  const Vector3 own = transform().position();
  const Vector3 followed = target->position();
  const Vector3 desired{followed.x + XOffset, own.y, followed.z + ZOffset};
  // At 60 frames per second each step closes a third of the gap.
  transform().SetPosition(Vector3::Lerp(own, desired, Time::deltaTime() * kCatchUpRate));
}

}  // namespace omnibus
