/*
 * Adds up unscaled frame time and, at each loss of focus, sends the two events of the bucket the
 * total falls into. One table holds each bucket's bound, event name and token field, so a single
 * lookup settles both events.
 */
#include "shell/analytics/SessionEvents.h"

#include "platform/analytics/AnalyticsSinks.h"
#include "platform/time/Time.h"

#include <limits>

namespace omnibus {

const std::array<SessionEvents::Bucket, 10> SessionEvents::kBuckets = {{
    {15, "sessionTime0_15", &SessionEvents::token0_15},
    {30, "sessionTime15_30", &SessionEvents::token15_30},
    {45, "sessionTime30_45", &SessionEvents::token30_45},
    {60, "sessionTime45_60", &SessionEvents::token45_60},
    {90, "sessionTime60_90", &SessionEvents::token60_90},
    {120, "sessionTime90_120", &SessionEvents::token90_120},
    {180, "sessionTime120_180", &SessionEvents::token120_180},
    {240, "sessionTime180_240", &SessionEvents::token180_240},
    {300, "sessionTime240_300", &SessionEvents::token240_300},
    {std::numeric_limits<float>::infinity(), "sessionTime300Plus", &SessionEvents::token300Plus},
}};

const SessionEvents::Bucket& SessionEvents::BucketOf(float seconds) {
  for (const Bucket& bucket : kBuckets) {
    // The bounds rise, so the first match is the right bucket: 30 s gives sessionTime15_30 and
    // 30.5 s gives sessionTime30_45.
    if (seconds <= bucket.upTo) return bucket;
  }
  // Only a NaN gets here, as it fails each comparison; any other length is at most infinity.
  return kBuckets.back();
}

// Real time: a speed boost doubles the game, not the player's session.
void SessionEvents::Update() { sessionTimer += Time::unscaledDeltaTime(); }

void SessionEvents::OnApplicationFocus(bool hasFocus) {
  if (hasFocus) return;
  const Bucket& bucket = BucketOf(sessionTimer);
  // The shared table holds pointers to members, so the token is read from this component's own
  // fields.
  Analytics::AttributionEvent(this->*bucket.token);
  Analytics::LogEvent(bucket.name);
}

}  // namespace omnibus
