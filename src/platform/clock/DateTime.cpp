/*
 * Converts between calendar fields, ISO text and a count of 100-ns ticks. Both FromCivil variants
 * run the same field check before Compose, which does no checking of its own, and ParseIso ends in
 * TryFromCivil so that text obeys the same ranges. ToIso leaves Kind out of the text, which is why
 * ParseIso has to be given one.
 */
#include "platform/clock/DateTime.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace omnibus {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// Tick 0 falls on this day, so day counts are taken relative to it and not to the 1970 epoch of
// sys_days.
constexpr sys_days kDayZero = std::chrono::year{1} / 1 / 1;

// Empty when the fields make a valid moment, else what is wrong with them.
std::string CivilFieldError(int year, int month, int day, int hour, int minute, int second,
                            int ticksFraction) {
  auto outOfRange = [](const char* field, int value, const char* range) {
    return std::string(field) + " " + std::to_string(value) + " is out of range " + range;
  };
  if (year < 1 || year > 9999) return outOfRange("year", year, "1...9999");
  if (month < 1 || month > 12) return outOfRange("month", month, "1...12");
  // Year and month must already be in range here, as they select the month whose last day is
  // looked up: 29 for February 2024, 28 for February 2023.
  const auto lastDay = static_cast<int>(static_cast<unsigned>(
      (std::chrono::year{year} / std::chrono::month(static_cast<unsigned>(month)) / std::chrono::last).day()));
  if (day < 1 || day > lastDay)
    return outOfRange("day", day, ("1..." + std::to_string(lastDay) + " of that month").c_str());
  if (hour < 0 || hour > 23) return outOfRange("hour", hour, "0...23");
  if (minute < 0 || minute > 59) return outOfRange("minute", minute, "0...59");
  if (second < 0 || second > 59) return outOfRange("second", second, "0...59");
  if (ticksFraction < 0 || ticksFraction > 9'999'999)
    return outOfRange("ticksFraction", ticksFraction, "0...9999999");
  return {};
}

DateTime Compose(int year, int month, int day, int hour, int minute, int second, int ticksFraction,
                 DateTimeKind kind) {
  const year_month_day date{std::chrono::year{year}, std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  // 0001-01-02 is one day after day zero and so adds 864,000,000,000 ticks.
  const std::int64_t days = (sys_days{date} - kDayZero).count();
  const std::int64_t seconds = (hour * 60 + minute) * 60 + second;
  return {days * DateTime::kTicksPerDay + seconds * DateTime::kTicksPerSecond + ticksFraction, kind};
}

}  // namespace

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second,
                             int ticksFraction, DateTimeKind kind) {
  const std::string error = CivilFieldError(year, month, day, hour, minute, second, ticksFraction);
  if (!error.empty()) throw std::invalid_argument("DateTime::FromCivil: " + error);
  return Compose(year, month, day, hour, minute, second, ticksFraction, kind);
}

std::optional<DateTime> DateTime::TryFromCivil(int year, int month, int day, int hour, int minute,
                                               int second, int ticksFraction, DateTimeKind kind) {
  if (!CivilFieldError(year, month, day, hour, minute, second, ticksFraction).empty())
    return std::nullopt;
  return Compose(year, month, day, hour, minute, second, ticksFraction, kind);
}

std::string DateTime::ToIso() const {
  // Clamping keeps the year within four digits and the remainder below non-negative.
  const std::int64_t ticks = std::clamp<std::int64_t>(Ticks, 0, kMaxTicks);
  const year_month_day date{kDayZero + std::chrono::days{ticks / kTicksPerDay}};
  // The remainder is the time within the day. For 900,000,000,005 ticks the date is 0001-01-02 and
  // 36,000,000,005 ticks remain, which print as 01:00:00.0000005.
  const std::int64_t ofDay = ticks % kTicksPerDay;
  const std::int64_t seconds = ofDay / kTicksPerSecond;
  char text[48];
  std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02d.%07d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
                static_cast<int>(seconds % 60), static_cast<int>(ofDay % kTicksPerSecond));
  return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text, DateTimeKind kind) {
  // Reads `count` decimal digits at `pos`; only ASCII digits count, whatever the locale.
  auto digits = [text](std::size_t pos, std::size_t count, int& out) {
    // The bounds test makes short text fail here instead of being read past its end.
    if (pos + count > text.size()) return false;
    out = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
      // Testing each character also refuses the signs and leading spaces that a general number
      // parser might accept.
      if (text[i] < '0' || text[i] > '9') return false;
      out = out * 10 + (text[i] - '0');
    }
    return true;
  };
  auto separator = [text](std::size_t pos, char c) { return pos < text.size() && text[pos] == c; };

  int year, month, day, hour, minute, second;
  // Each field has a fixed position, so unpadded numbers such as a one-digit month fail. The
  // seconds end at index 18, which makes 19 characters the shortest valid text.
  if (!digits(0, 4, year) || !separator(4, '-') || !digits(5, 2, month) || !separator(7, '-') ||
      !digits(8, 2, day) || !separator(10, 'T') || !digits(11, 2, hour) || !separator(13, ':') ||
      !digits(14, 2, minute) || !separator(16, ':') || !digits(17, 2, second))
    return std::nullopt;

  int fraction = 0;
  if (text.size() > 19) {
    // The count cannot wrap below zero, as the text has at least 20 characters here. A lone
    // trailing dot gives 0 and is refused.
    const std::size_t count = text.size() - 20;
    if (text[19] != '.' || count < 1 || count > 7 || !digits(20, count, fraction)) return std::nullopt;
    // Scales the digits up to ticks: ".5" reads as 5 and is multiplied by ten six times, giving
    // 5,000,000 ticks, or half a second.
    for (std::size_t i = count; i < 7; ++i) fraction *= 10;
  }
  return TryFromCivil(year, month, day, hour, minute, second, fraction, kind);
}

double DateTime::SecondsUntil(DateTime later) const {
  std::int64_t difference;
  // Ticks outside the limit can make the exact difference overflow; then the nearest double will do.
  if (__builtin_sub_overflow(later.Ticks, Ticks, &difference))
    return (static_cast<double>(later.Ticks) - static_cast<double>(Ticks)) / 1e7;
  // Subtracting as integers first keeps single ticks. Near present-day dates, about 6.4e17 ticks,
  // neighbouring doubles are 128 ticks apart, so converting each moment first would lose small
  // differences.
  return static_cast<double>(difference) / 1e7;
}

}  // namespace omnibus
