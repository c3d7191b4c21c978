#pragma once
// Makes its object (a camera rig) trail a target smoothly in the ground plane, keeping the
// offset it had on its first frame.

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace omnibus {

class CameraFollow : public Behaviour {
 public:
  static constexpr float kCatchUpRate = 20;  ///< Share of the gap closed per game second (capped at all).

  Transform* target = nullptr;
  float XOffset = 0;  ///< Own x minus the target's, measured on the first frame.
  float ZOffset = 0;

  void Start() override;
  void Update() override;
};

}  // namespace omnibus
