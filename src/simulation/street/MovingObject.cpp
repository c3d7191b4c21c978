/*
 * Adds up frame time while moving, then restores the position saved in Start and deactivates the
 * object.
 */
#include "simulation/street/MovingObject.h"

#include "platform/core/Transform.h"
#include "platform/time/Time.h"

namespace omnibus {

void MovingObject::Start() { initialPos = transform().localPosition; }

void MovingObject::Update() {
  const float dt = Time::deltaTime();
  Transform& self = transform();
  self.SetPosition(self.position() + self.rotation() * (moveDirection * speed * dt));
  if (timer >= ActiveDuration) {
    // Cleared before hiding, so the next activation gets a full run.
    timer = 0;
    self.localPosition = initialPos;
    gameObject().SetActive(false);
  } else {
    timer += dt;
  }
}

}  // namespace omnibus
