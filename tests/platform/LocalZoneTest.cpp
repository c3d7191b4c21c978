// A local moment told as an instant: the zone's offset at that moment, and Unix seconds.

#include "platform/ScopedEnv.h"
#include "platform/clock/LocalZone.h"

#include <gtest/gtest.h>

#include <time.h>

namespace omnibus {
namespace {

TEST(LocalZone, TheOffsetIsTheZonesAtThatMomentDaylightSavingIncluded) {
  const struct {
    const char* tz;
    int month;
    DateTimeKind kind;
    int offset;
  } cases[] = {
      {"UTC0", 1, DateTimeKind::Local, 0},
      {"IST-5:30", 1, DateTimeKind::Local, 19800},
      {"NST3:30", 1, DateTimeKind::Local, -12600},
      {"EST5EDT,M3.2.0,M11.1.0", 1, DateTimeKind::Local, -18000},
      {"EST5EDT,M3.2.0,M11.1.0", 7, DateTimeKind::Local, -14400},
      {"EST5EDT,M3.2.0,M11.1.0", 7, DateTimeKind::Unspecified, -14400},
      // A moment read from a UTC clock needs no zone.
      {"IST-5:30", 1, DateTimeKind::Utc, 0},
  };
  for (const auto& c : cases) {
    const test::ScopedEnv zone("TZ", c.tz);
    tzset();
    const DateTime moment = DateTime::FromCivil(2026, c.month, 15, 12, 0, 0, 0, c.kind);
    EXPECT_EQ(LocalZone::OffsetSecondsAt(moment), c.offset) << c.tz << " month " << c.month;
  }
  tzset();  // the machine's own zone again
}

TEST(LocalZone, UnixSecondsTakeTheOffsetOffAndRoundDown) {
  const struct {
    DateTime moment;
    int offset;
    std::int64_t unix;
  } cases[] = {
      {DateTime::FromCivil(1970, 1, 1, 0, 0, 0, 0, DateTimeKind::Local), 0, 0},
      {DateTime::FromCivil(1970, 1, 1, 5, 30, 0, 0, DateTimeKind::Local), 19800, 0},
      {DateTime::FromCivil(2026, 12, 25, 8, 57, 49, 9'999'999, DateTimeKind::Local), -12600, 1798201669},
      {DateTime::FromCivil(1969, 12, 31, 23, 59, 59, 5'000'000, DateTimeKind::Local), 0, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(LocalZone::UnixSeconds(c.moment, c.offset), c.unix) << c.moment.ToIso();
}

}  // namespace
}  // namespace omnibus
