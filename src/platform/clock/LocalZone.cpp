#include "platform/clock/LocalZone.h"

#include <ctime>

namespace omnibus {
namespace {

std::int64_t FloorDiv(std::int64_t value, std::int64_t by) {
  const std::int64_t quotient = value / by;
  return value % by < 0 ? quotient - 1 : quotient;
}

}  // namespace

int LocalZone::OffsetSecondsAt(DateTime local) {
  if (local.Kind == DateTimeKind::Utc) return 0;
  // The local wall time read as if it were UTC, then asked of the zone: the difference between
  // the two instants is the zone's offset at that wall time.
  static const bool zoneRead = (tzset(), true);
  (void)zoneRead;
  const std::int64_t asIfUtc = UnixSeconds(local, 0);
  const auto wall = static_cast<std::time_t>(asIfUtc);
  std::tm fields{};
  if (gmtime_r(&wall, &fields) == nullptr) return 0;
  fields.tm_isdst = -1;
  const std::time_t instant = mktime(&fields);
  if (instant == static_cast<std::time_t>(-1)) return 0;
  const std::int64_t offset = asIfUtc - static_cast<std::int64_t>(instant);
  // No zone is further than 14 h from UTC; anything else is a C library that could not tell.
  return offset >= -18 * 3600 && offset <= 18 * 3600 ? static_cast<int>(offset) : 0;
}

std::int64_t LocalZone::UnixSeconds(DateTime moment, int offsetSeconds) {
  return FloorDiv(moment.Ticks - DateTime::kUnixEpochTicks, DateTime::kTicksPerSecond) - offsetSeconds;
}

}  // namespace omnibus
