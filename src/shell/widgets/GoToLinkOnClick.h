#pragma once
// A button that opens a fixed web address in the player's browser.

#include "platform/core/Behaviour.h"

#include <string>

namespace omnibus {

class Button;

/// Needs a Button on its own object.
class GoToLinkOnClick : public Behaviour {
 public:
  std::string URL;  ///< http:// or https:// (Browser.h refuses anything else).
  Button* _button = nullptr;

  void Awake() override;
  /// Listens to the button: a click opens URL.
  void Start() override;
};

}  // namespace omnibus
