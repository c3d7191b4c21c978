/*
 * Produces local wall-clock time and converts it to and from text that carries a UTC offset. Now
 * takes either the machine's time or a fixed moment, then adds a shift; both settings sit in one
 * process-wide state behind a mutex, so tests can steer every reader at once. The text functions
 * ignore those settings and ask the C library for the zone's offset at the moment in question.
 * Parsing goes from written time to UTC and from there to the machine's local time.
 */
#include "platform/clock/LocalClock.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace omnibus {
namespace {

struct ClockState {
  // Guards both fields below; every access takes it first.
  std::mutex mutex;
  std::int64_t offsetTicks = 0;
  // Empty while the machine's clock runs.
  std::optional<DateTime> fixedNow;
};

// Built at the first call, so code that runs during static initialisation can already use the
// clock.
ClockState& State() {
  static ClockState state;
  return state;
}

DateTime MachineNow() {
  // localtime_r is not required to read the zone settings itself.
  static const bool zoneRead = (tzset(), true);
  (void)zoneRead;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  // Nanoseconds to 100-ns ticks, cutting the rest: 123,456,789 ns gives 1,234,567 ticks.
  const std::int64_t fraction = now.tv_nsec / 100;
  std::tm local{};
  if (localtime_r(&now.tv_sec, &local) != nullptr) {
    // A leap second (tm_sec 60) is folded into the second before it.
    const std::optional<DateTime> civil =
        DateTime::TryFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                               local.tm_min, std::min(local.tm_sec, 59), static_cast<int>(fraction),
                               DateTimeKind::Local);
    if (civil) return *civil;
  }
  // No usable zone conversion (or a clock set beyond year 9999): report UTC rather than fail.
  return {DateTime::kUnixEpochTicks + static_cast<std::int64_t>(now.tv_sec) * DateTime::kTicksPerSecond +
              fraction,
          DateTimeKind::Local};
}

// Compares against the room left before adding, because a huge offset would overflow the sum
// itself. With ticks at 100, an offset of -101 gives 0 and one of -100 is still added normally.
std::int64_t ShiftClamped(std::int64_t ticks, std::int64_t offset) {
  ticks = std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
  if (offset > DateTime::kMaxTicks - ticks) return DateTime::kMaxTicks;
  if (offset < -ticks) return 0;
  return ticks + offset;
}

// Bounds the offsets reported here as well as those accepted in a text: 840 minutes.
constexpr int kMostOffsetMinutes = 14 * 60;

/// The zone's offset in whole minutes (cut towards zero, as the text shows it) at `seconds`
/// since 1970-01-01T00:00:00 UTC; 0 when the C library cannot tell.
int OffsetMinutesAtUtc(std::time_t seconds) {
  std::tm local{};
  if (localtime_r(&seconds, &local) == nullptr) return 0;
  return std::clamp(static_cast<int>(local.tm_gmtoff / 60), -kMostOffsetMinutes, kMostOffsetMinutes);
}

/// Reads two ASCII digits at `pos`.
bool TwoDigits(std::string_view text, std::size_t pos, int& out) {
  if (text[pos] < '0' || text[pos] > '9' || text[pos + 1] < '0' || text[pos + 1] > '9') return false;
  out = (text[pos] - '0') * 10 + (text[pos + 1] - '0');
  return true;
}

}  // namespace

// Copies both settings under a single lock, so a reader gets a matching pair, and reads the
// machine's clock after releasing it.
DateTime LocalClock::Now() {
  std::optional<DateTime> fixedNow;
  std::int64_t offset;
  {
    ClockState& state = State();
    std::lock_guard lock(state.mutex);
    fixedNow = state.fixedNow;
    offset = state.offsetTicks;
  }
  DateTime now = fixedNow ? *fixedNow : MachineNow();
  // Only the ticks change, so a fixed moment keeps its kind.
  now.Ticks = ShiftClamped(now.Ticks, offset);
  return now;
}

void LocalClock::SetOffsetTicks(std::int64_t ticks) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  state.offsetTicks = ticks;
}

std::int64_t LocalClock::OffsetTicks() {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  return state.offsetTicks;
}

void LocalClock::SetFixed(std::optional<DateTime> fixedNow) {
  ClockState& state = State();
  std::lock_guard lock(state.mutex);
  state.fixedNow = fixedNow;
}

// Splits the ticks into calendar fields, lets mktime find the UTC instant they name in the
// machine's zone, then looks up the offset in force at that instant.
int LocalClock::UtcOffsetMinutesAt(DateTime local) {
  const std::int64_t ticks = std::clamp<std::int64_t>(local.Ticks, 0, DateTime::kMaxTicks);
  const std::chrono::year_month_day date{std::chrono::sys_days{std::chrono::year{1} / 1 / 1} +
                                         std::chrono::days{ticks / DateTime::kTicksPerDay}};
  // What remains of the day after whole days are taken out; fractions of a second are dropped.
  const std::int64_t seconds = ticks % DateTime::kTicksPerDay / DateTime::kTicksPerSecond;
  std::tm civil{};
  civil.tm_year = static_cast<int>(date.year()) - 1900;
  civil.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
  civil.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
  civil.tm_hour = static_cast<int>(seconds / 3600);
  civil.tm_min = static_cast<int>(seconds / 60 % 60);
  civil.tm_sec = static_cast<int>(seconds % 60);
  civil.tm_isdst = -1;  // the zone's rules decide, not the caller
  const std::time_t utc = std::mktime(&civil);
  return OffsetMinutesAtUtc(utc);
}

std::string LocalClock::ToRoundTrip(DateTime local) {
  const int offset = UtcOffsetMinutesAt(local);
  // Split without its sign, since division would otherwise leave a minus on both parts: -210
  // becomes '-', 3 and 30, written "-03:30".
  const int magnitude = offset < 0 ? -offset : offset;
  char zone[24];
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
  return local.ToIso() + zone;
}

std::optional<DateTime> LocalClock::ParseRoundTrip(std::string_view text) {
  // "YYYY-MM-DDTHH:MM:SS" ".fffffff" "+HH:MM"
  constexpr std::size_t kFractionAt = 19, kZoneAt = 27, kLength = 33;
  // The length check must come first: the fixed positions read below all rely on it.
  if (text.size() != kLength || text[kFractionAt] != '.') return std::nullopt;
  const std::optional<DateTime> written = DateTime::ParseIso(text.substr(0, kZoneAt), DateTimeKind::Local);
  int hours = 0, minutes = 0;
  if (!written || (text[kZoneAt] != '+' && text[kZoneAt] != '-') || !TwoDigits(text, kZoneAt + 1, hours) ||
      text[kZoneAt + 3] != ':' || !TwoDigits(text, kZoneAt + 4, minutes) || minutes > 59 ||
      hours * 60 + minutes > kMostOffsetMinutes) {
    return std::nullopt;
  }
  // The sign applies to hours and minutes together, so "-03:30" is -210.
  const std::int64_t offset = (text[kZoneAt] == '-' ? -1 : 1) * (hours * 60 + minutes);
  const std::int64_t utcTicks = written->Ticks - offset * 60 * DateTime::kTicksPerSecond;
  // Whole seconds since 1970, rounded down also before it.
  const std::int64_t sinceEpoch = utcTicks - DateTime::kUnixEpochTicks;
  // Division cuts towards zero, so a negative remainder needs one less: one tick before 1970 gives
  // second -1, not 0.
  const std::int64_t seconds =
      sinceEpoch / DateTime::kTicksPerSecond - (sinceEpoch % DateTime::kTicksPerSecond < 0 ? 1 : 0);
  // The offset is added to the full tick count, so the seven fraction digits survive although the
  // zone lookup works in whole seconds.
  const std::int64_t localTicks =
      utcTicks + std::int64_t{OffsetMinutesAtUtc(static_cast<std::time_t>(seconds))} * 60 * DateTime::kTicksPerSecond;
  if (localTicks < 0 || localTicks > DateTime::kMaxTicks) return std::nullopt;
  return DateTime{localTicks, DateTimeKind::Local};
}

}  // namespace omnibus
