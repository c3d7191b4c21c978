/*
 * Creates the reporting objects and components and copies the tokens and event names they need out
 * of the configuration.
 */
#include "scenes/AnalyticsObjects.h"

#include "platform/config/GameConfig.h"
#include "platform/core/World.h"
#include "shell/analytics/CrashReportingInit.h"
#include "shell/analytics/SessionEvents.h"
#include "shell/analytics/TrackEventOnClick.h"

namespace omnibus {

void BuildSessionEvents(World& world) {
  const AnalyticsConfig& analytics = GameConfig::Current().analytics;
  SessionEvents& events = world.CreateGameObject("SessionEvents").AddComponent<SessionEvents>();
  // Every bucket has a token: the configuration always holds its built-in ones.
  for (const SessionEvents::Bucket& bucket : SessionEvents::kBuckets) {
    // The bucket's token is a pointer to a member, so this fills the field of events that the
    // bucket names.
    events.*bucket.token = analytics.sessionTokens.at(bucket.name);
  }
}

void BuildCrashReporting(World& world) {
  // A second object would otherwise be made each time the scene is built again.
  if (CrashReportingInit::instance != nullptr) return;
  world.CreateGameObject("CrashReportingInit").AddComponent<CrashReportingInit>();
}

void TrackClicks(GameObject& button) {
  const auto& buttons = GameConfig::Current().analytics.buttons;
  // Matched by the object's name, so a renamed button is no longer counted until the configuration
  // uses the new name.
  const auto tracked = buttons.find(button.name);
  if (tracked == buttons.end()) return;
  TrackEventOnClick& track = button.AddComponent<TrackEventOnClick>();
  track.eventToken = tracked->second.eventToken;
  track.sendLogEvent = tracked->second.sendLogEvent;
  track.logEventName = tracked->second.logEventName;
}

}  // namespace omnibus
