#pragma once
// A calendar date and time of day as 100-ns ticks since 0001-01-01T00:00:00, the form the save
// file stores. Dates follow the proleptic Gregorian calendar; the time has no zone attached,
// only a kind that says what the clock was.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace omnibus {

/// What clock a DateTime was read from; kept with the ticks, ignored by comparisons.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
  std::int64_t Ticks = 0;  ///< 100-ns ticks since 0001-01-01T00:00:00 of the calendar. [Limit: 0 ... kMaxTicks (9999-12-31T23:59:59.9999999)]
  DateTimeKind Kind = DateTimeKind::Unspecified;

  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;  ///< 1970-01-01T00:00:00

  /// The moment at the given civil fields. Throws std::invalid_argument naming the field that is
  /// out of range. [Limit: year 1...9999, month 1...12, day within the month, hour 0...23,
  /// minute 0...59, second 0...59, ticksFraction 0...9999999]
  static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second,
                            int ticksFraction, DateTimeKind kind);
  /// FromCivil for untrusted fields: nullopt where FromCivil would throw.
  static std::optional<DateTime> TryFromCivil(int year, int month, int day, int hour, int minute,
                                              int second, int ticksFraction, DateTimeKind kind);

  /// "YYYY-MM-DDTHH:MM:SS.fffffff", always 7 fraction digits. Ticks outside the limit are
  /// clamped to it first.
  std::string ToIso() const;
  /// Reads exactly the ToIso form; the fraction is optional and may have 1 to 7 digits.
  /// nullopt on anything else, out-of-range fields included (Feb 30, hour 24, a leap second).
  static std::optional<DateTime> ParseIso(std::string_view text, DateTimeKind kind);

  /// Seconds from this moment to `later`; negative when `later` is earlier.
  double SecondsUntil(DateTime later) const;

  friend bool operator==(DateTime a, DateTime b) { return a.Ticks == b.Ticks; }
  friend std::strong_ordering operator<=>(DateTime a, DateTime b) { return a.Ticks <=> b.Ticks; }
};

}  // namespace omnibus
