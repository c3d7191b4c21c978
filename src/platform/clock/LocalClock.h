#pragma once
// The player's wall clock. Offline earnings are measured against it, so tests and tools can
// shift it or stop it at a chosen moment instead of waiting.

#include "platform/clock/DateTime.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

  /// How far the machine's zone is ahead of UTC at the local time `local` (daylight saving
  /// included), in whole minutes. A local time that a daylight-saving change skips or repeats
  /// takes the offset the C library picks for it. [Limit: -840 ... 840]
  static int UtcOffsetMinutesAt(DateTime local);

  /// `local` as a round-trip text, "2026-12-25T13:05:09.1234567+01:00": ToIso, then the
  /// machine zone's offset at that moment as a sign, hours and minutes.
  static std::string ToRoundTrip(DateTime local);
  /// Reads exactly the ToRoundTrip form (seven fraction digits, an offset of at most 14:00) and
  /// gives the same instant in the machine's local time, kind Local: a text written in another
  /// zone, or in another season, reads as the local time of that instant. nullopt on anything
  /// else, and when the instant falls outside the DateTime limit.
  static std::optional<DateTime> ParseRoundTrip(std::string_view text);
};

}  // namespace omnibus
