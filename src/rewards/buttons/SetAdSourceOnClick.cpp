/*
 * Stores this button's source in the advert flow at each click, then reports the click as an
 * analytics event named after that source and the active city.
 */
#include "rewards/buttons/SetAdSourceOnClick.h"

#include "platform/analytics/AnalyticsSinks.h"
#include "state/persistence/PersistData.h"

#include <stdexcept>
#include <string>

namespace omnibus {

void SetAdSourceOnClick::Awake() {
  _button = gameObject().GetComponent<Button>();
  if (_button == nullptr) {
    throw std::logic_error("SetAdSourceOnClick on \"" + gameObject().name + "\" needs a Button on the same object");
  }
  clickToken_ = _button->onClick.AddListener([this] { Clicked(); });
}

void SetAdSourceOnClick::OnDestroy() {
  if (clickToken_ != 0) _button->onClick.RemoveListener(clickToken_);
}

void SetAdSourceOnClick::Clicked() {
  if (AdHandler::instance != nullptr) AdHandler::instance->CurrentSource = ThisButtonShowsAdFor;
  const std::string_view prefix = AdHandler::EventPrefix(ThisButtonShowsAdFor);
  // The source is already stored by now; an empty prefix only skips the event.
  if (prefix.empty()) return;
  // With a prefix of "X" and city index 2 the event is "X_AdClick:City2".
  Analytics::DesignEvent(std::string(prefix) + "_AdClick:City" +
                         std::to_string(PersistData::LiveGameData().ActiveCityIndex));
}

}  // namespace omnibus
