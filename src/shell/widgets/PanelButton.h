#pragma once
// A button that opens one panel of the main screen.

#include "platform/core/Behaviour.h"
#include "shell/main/GameUI.h"

namespace omnibus {

class Button;

/// Needs a Button on its own object.
class PanelButton : public Behaviour {
 public:
  GameUI::State openPanel = GameUI::State::Main;
  Button* _button = nullptr;

  /// Listens to the button: a click opens `openPanel` on the main screen.
  void Start() override;
};

}  // namespace omnibus
