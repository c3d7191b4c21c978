#include "platform/clock/LocalClock.h"

#include <algorithm>
#include <ctime>
#include <mutex>

namespace omnibus {
namespace {

struct ClockState {
  std::mutex mutex;
  std::int64_t offsetTicks = 0;
  std::optional<DateTime> fixedNow;
};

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

std::int64_t ShiftClamped(std::int64_t ticks, std::int64_t offset) {
  ticks = std::clamp<std::int64_t>(ticks, 0, DateTime::kMaxTicks);
  if (offset > DateTime::kMaxTicks - ticks) return DateTime::kMaxTicks;
  if (offset < -ticks) return 0;
  return ticks + offset;
}

}  // namespace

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

}  // namespace omnibus
