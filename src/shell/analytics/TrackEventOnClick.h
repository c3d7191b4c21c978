#pragma once
// Counts the clicks of the button on its own object: an attribution event with the button's
// token, then, if asked, an event-log event. Only the Global edition reports them, and only
// where the advert flow (AdHandler) runs. Needs a Button on the same object.

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

#include <string>

namespace omnibus {

class TrackEventOnClick : public Behaviour {
 public:
  std::string eventToken;     ///< Attribution token (configuration: GameConfig's buttons).
  bool sendLogEvent = false;  ///< Also send an event-log event named `logEventName`.
  std::string logEventName;

  /// Registered on the button when this starts.
  void Click();

  void Start() override;
  void OnDestroy() override;

 private:
  Button* _button = nullptr;
  ClickEvent::Token clickToken_ = 0;
};

}  // namespace omnibus
