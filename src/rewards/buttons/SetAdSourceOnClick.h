#pragma once
// Sits beside any button that leads to an advert: a click records which screen element asked
// for it (for the payout's events and the time-travel cooldown) and reports the click. Needs a
// Button on the same object; its listener is registered when it wakes, before those of
// components that register theirs at start.

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "rewards/ads/AdHandler.h"

namespace omnibus {

class SetAdSourceOnClick : public Behaviour {
 public:
  AdHandler::SourceButton ThisButtonShowsAdFor = AdHandler::SourceButton::Nothing;

  /// Sets the advert flow's CurrentSource, then sends "<Prefix>_AdClick:City<index>" as a
  /// design event (nothing for Nothing).
  void Clicked();

  void Awake() override;
  void OnDestroy() override;

 private:
  Button* _button = nullptr;
  ClickEvent::Token clickToken_ = 0;
};

}  // namespace omnibus
