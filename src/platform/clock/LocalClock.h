#pragma once
// The player's wall clock. Offline earnings are measured against it, so tests and tools can
// shift it or stop it at a chosen moment instead of waiting.

#include "platform/clock/DateTime.h"

#include <cstdint>
#include <optional>

namespace omnibus {

/// Static clock shared by the process. Safe to call from any thread.
struct LocalClock {
  /// The machine's local time (its time zone, daylight saving included) with 100-ns resolution,
  /// kind Local, plus OffsetTicks(). While a fixed moment is set, that moment plus the offset
  /// instead, with the fixed moment's kind. The sum is clamped to the DateTime limit.
  static DateTime Now();

  /// Shifts every later Now() by `ticks` (100-ns units; negative goes back). [Default: 0]
  static void SetOffsetTicks(std::int64_t ticks);
  static std::int64_t OffsetTicks();

  /// Stops the clock at `fixedNow` until called again with nullopt (which restarts the real clock).
  static void SetFixed(std::optional<DateTime> fixedNow);
};

}  // namespace omnibus
