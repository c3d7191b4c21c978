#pragma once
// The machine's time zone, for telling a local moment of LocalClock as an instant that other
// programs read without knowing the zone: its offset from UTC and its Unix time.

#include "platform/clock/DateTime.h"

#include <cstdint>

namespace omnibus {

struct LocalZone {
  /// Seconds the machine's zone is ahead of UTC at the local moment `local` (negative west of
  /// Greenwich), daylight saving as it applies then; a local time that a clock change skips or
  /// repeats takes the offset the C library picks. 0 for a moment of kind Utc, and when the
  /// zone cannot be read for that date.
  static int OffsetSecondsAt(DateTime local);

  /// Whole seconds from 1970-01-01T00:00:00 UTC to `moment` (rounded down), which is `offsetSeconds`
  /// ahead of UTC. [Limit: offsetSeconds within +-18 h]
  static std::int64_t UnixSeconds(DateTime moment, int offsetSeconds);
};

}  // namespace omnibus
