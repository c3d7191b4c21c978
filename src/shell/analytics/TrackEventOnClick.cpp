/*
 * Listens to the button from Start until destruction and sends the configured events for each
 * click that passes the edition check. A missing button stops Start with an exception that names
 * the object.
 */
#include "shell/analytics/TrackEventOnClick.h"

#include "platform/analytics/AnalyticsSinks.h"
#include "rewards/ads/AdHandler.h"

#include <stdexcept>

namespace omnibus {

void TrackEventOnClick::Start() {
  _button = gameObject().GetComponent<Button>();
  if (_button == nullptr) {
    throw std::logic_error("TrackEventOnClick on \"" + gameObject().name + "\" needs a Button on the same object");
  }
  clickToken_ = _button->onClick.AddListener([this] { Click(); });
}

void TrackEventOnClick::OnDestroy() {
  // The token is still 0 when Start never ran or threw, and `_button` may then be null.
  if (clickToken_ != 0) _button->onClick.RemoveListener(clickToken_);
}

void TrackEventOnClick::Click() {
  // Clicks count only where the advert flow runs, and in the worldwide edition.
  if (AdHandler::instance == nullptr || AdHandler::CurrentVersion() != AdHandler::PublishVersion::Global) return;
  Analytics::AttributionEvent(eventToken);
  if (sendLogEvent) Analytics::LogEvent(logEventName);
}

}  // namespace omnibus
