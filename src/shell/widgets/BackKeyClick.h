#pragma once
// A button that the back key (Esc, a phone's back key) presses while it is shown: on a panel's
// ✕ it makes the key close the open panel.

#include "platform/core/Behaviour.h"

namespace omnibus {

class Button;

/// Needs a Button on its own object.
class BackKeyClick : public Behaviour {
 public:
  Button* _button = nullptr;

  void Awake() override;
  /// Clicks the button on the frame the back key goes down, when its object is active.
  void Update() override;
};

}  // namespace omnibus
