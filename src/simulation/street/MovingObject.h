#pragma once

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace omnibus {

/// Drives its object straight ahead in its own axes for ActiveDuration seconds, then puts it back
/// where it started and hides it; the next activation drives the same run again.
class MovingObject : public Behaviour {
 public:
  float speed = 5;          ///< Units per game second.
  Vector3 moveDirection;    ///< In the object's local axes.
  float ActiveDuration = 0; ///< Game seconds per run.
  float timer = 0;
  Vector3 initialPos;       ///< The local position on the first frame.

  void Start() override;
  void Update() override;
};

}  // namespace omnibus
