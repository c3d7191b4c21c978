#include "platform/clock/LocalClock.h"

#include "platform/ScopedEnv.h"

#include <gtest/gtest.h>

#include <time.h>

#include <limits>

namespace omnibus {
namespace {

constexpr std::int64_t kHour = 3600 * DateTime::kTicksPerSecond;

class LocalClockTest : public ::testing::Test {
 protected:
  ~LocalClockTest() override {
    LocalClock::SetFixed(std::nullopt);
    LocalClock::SetOffsetTicks(0);
    tzset();  // a test may have changed TZ
  }
};

TEST_F(LocalClockTest, FixedMomentIsShiftedByTheOffset) {
  const DateTime fixed = DateTime::FromCivil(2026, 12, 23, 3, 40, 17, 1'234'567, DateTimeKind::Local);
  LocalClock::SetFixed(fixed);
  EXPECT_EQ(LocalClock::Now().Ticks, fixed.Ticks);
  EXPECT_EQ(LocalClock::Now().Kind, DateTimeKind::Local);

  LocalClock::SetOffsetTicks(8 * kHour);
  EXPECT_EQ(LocalClock::OffsetTicks(), 8 * kHour);
  EXPECT_EQ(LocalClock::Now().ToIso(), "2026-12-23T11:40:17.1234567");
  LocalClock::SetOffsetTicks(-4 * kHour);
  EXPECT_EQ(LocalClock::Now().ToIso(), "2026-12-22T23:40:17.1234567");
}

TEST_F(LocalClockTest, ShiftStopsAtTheEndsOfTheCalendar) {
  LocalClock::SetFixed(DateTime::FromCivil(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Local));
  LocalClock::SetOffsetTicks(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(LocalClock::Now().Ticks, DateTime::kMaxTicks);
  LocalClock::SetOffsetTicks(std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(LocalClock::Now().Ticks, 0);
}

TEST_F(LocalClockTest, RealClockFollowsTheMachinesZoneAndTheOffset) {
  // Fixed-offset zones, so the result does not depend on the season.
  test::ScopedEnv zone("TZ", "UTC0");
  tzset();
  const DateTime utc = LocalClock::Now();
  EXPECT_EQ(utc.Kind, DateTimeKind::Local);
  EXPECT_NEAR(utc.Ticks, DateTime::kUnixEpochTicks + time(nullptr) * DateTime::kTicksPerSecond,
              60 * DateTime::kTicksPerSecond);

  setenv("TZ", "EAST-3", 1);  // three hours ahead of UTC
  tzset();
  EXPECT_NEAR(utc.SecondsUntil(LocalClock::Now()), 3 * 3600, 60);

  LocalClock::SetOffsetTicks(-kHour);
  EXPECT_NEAR(utc.SecondsUntil(LocalClock::Now()), 2 * 3600, 60);
}

}  // namespace
}  // namespace omnibus
