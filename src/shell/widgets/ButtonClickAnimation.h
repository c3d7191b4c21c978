#pragma once
// The squash of a clicked button: a quick dip of its scale that springs back. Every click starts
// over from the scale it had on its first frame, so fast clicks never leave it smaller.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace omnibus {

/// Needs a Button on its own object.
class ButtonClickAnimation : public Behaviour {
 public:
  static constexpr float kSquash = 0.8f;     ///< Scale the punch heads for, times initialScale.
  static constexpr float kSeconds = 0.3f;

  /// The local scale on its first frame.
  Vector3 initialScale{1, 1, 1};

  void Start() override;

 private:
  void Squash();
};

}  // namespace omnibus
