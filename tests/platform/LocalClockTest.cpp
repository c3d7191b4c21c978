/*
 * Checks LocalClock in two roles: telling the current local time, optionally fixed and shifted by
 * an offset, and converting local times to and from text that carries a zone offset. The fixed
 * moment, the shift and the C library's time zone are all process-wide, so the fixture resets them
 * after each test. Tests that change TZ call tzset before using the clock, so that the library
 * takes up the new zone.
 */
#include "platform/clock/LocalClock.h"

#include "platform/ScopedEnv.h"

#include <gtest/gtest.h>

#include <time.h>

#include <limits>
#include <optional>
#include <string>

namespace omnibus {
namespace {

// One hour in ticks, the unit that SetOffsetTicks expects.
constexpr std::int64_t kHour = 3600 * DateTime::kTicksPerSecond;

class LocalClockTest : public ::testing::Test {
 protected:
  // A ScopedEnv inside a test body is destroyed before the fixture, so tzset here reads TZ as it
  // stands after the test.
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
  // A new offset replaces the former one: 03:40 less four hours is 23:40 of the day before. Had
  // the two added up, the result would be 07:40.
  LocalClock::SetOffsetTicks(-4 * kHour);
  EXPECT_EQ(LocalClock::Now().ToIso(), "2026-12-22T23:40:17.1234567");
}

TEST_F(LocalClockTest, ShiftStopsAtTheEndsOfTheCalendar) {
  LocalClock::SetFixed(DateTime::FromCivil(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Local));
  // Adding this to a date in 2026 exceeds 64 bits, so the sum must stop at the last tick instead
  // of wrapping round to a negative one.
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
  // In a zone without offset, local ticks are simply the Unix time moved to the calendar's origin.
  // The minute of tolerance covers the time passing between the two clock readings.
  EXPECT_NEAR(utc.Ticks, DateTime::kUnixEpochTicks + time(nullptr) * DateTime::kTicksPerSecond,
              60 * DateTime::kTicksPerSecond);

  setenv("TZ", "EAST-3", 1);  // three hours ahead of UTC
  tzset();
  EXPECT_NEAR(utc.SecondsUntil(LocalClock::Now()), 3 * 3600, 60);

  // The first reading was taken unshifted in UTC, so three hours of zone less one of offset leaves
  // two.
  LocalClock::SetOffsetTicks(-kHour);
  EXPECT_NEAR(utc.SecondsUntil(LocalClock::Now()), 2 * 3600, 60);
}

// Zones written as rules, so no zone database is needed: central Europe and the US east
// coast with their summer time, and zones half an hour off the hour.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
// In such rules the number is what must be added to local time to reach UTC, so 5 means five hours
// behind. Summer time runs from the second Sunday of March to the first Sunday of November.
constexpr const char* kUsEast = "EST5EDT,M3.2.0,M11.1.0";

// A local time in 2026 and the text expected for it in the given zone.
struct RoundTripCase {
  const char* zone;
  int month, day, hour;
  const char* text;  ///< What the moment of 2026 at hh:05:09.1234567 local time writes.
};

constexpr RoundTripCase kRoundTrips[] = {
    {kCentralEurope, 12, 25, 13, "2026-12-25T13:05:09.1234567+01:00"},
    {kCentralEurope, 7, 1, 13, "2026-07-01T13:05:09.1234567+02:00"},
    {kUsEast, 1, 2, 3, "2026-01-02T03:05:09.1234567-05:00"},
    {kUsEast, 8, 2, 23, "2026-08-02T23:05:09.1234567-04:00"},
    {"IST-5:30", 3, 4, 0, "2026-03-04T00:05:09.1234567+05:30"},
    {"NST3:30", 3, 4, 0, "2026-03-04T00:05:09.1234567-03:30"},
    {"UTC0", 12, 31, 23, "2026-12-31T23:05:09.1234567+00:00"},
};

TEST_F(LocalClockTest, RoundTripTextCarriesTheZonesOffsetAtThatMomentAndReadsBackTheSameTime) {
  for (const RoundTripCase& c : kRoundTrips) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.text);
    test::ScopedEnv zone("TZ", c.zone);
    tzset();
    const DateTime local = DateTime::FromCivil(2026, c.month, c.day, c.hour, 5, 9, 1'234'567, DateTimeKind::Local);
    // The offset must be the one in force on the date written, not today's: the same zone gives
    // +01:00 in December and +02:00 in July.
    EXPECT_EQ(LocalClock::ToRoundTrip(local), c.text);
    const std::optional<DateTime> read = LocalClock::ParseRoundTrip(c.text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Ticks, local.Ticks);
    EXPECT_EQ(read->Kind, DateTimeKind::Local);
  }
}

TEST_F(LocalClockTest, RoundTripTextFromAnotherZoneOrSeasonReadsAsThisZonesTimeOfTheSameInstant) {
  // The text's offset leads to the instant, and the zone then gives the local time. For example,
  // 12:00 at -05:00 is 17:00 UTC, which a central European clock shows as 18:00 in winter.
  struct Case {
    const char* zone;
    const char* text;
    const char* local;
  };
  constexpr Case kCases[] = {
      {"UTC0", "2026-12-25T20:00:00.0000000+08:00", "2026-12-25T12:00:00.0000000"},
      {kCentralEurope, "2026-12-25T12:00:00.5000000-05:00", "2026-12-25T18:00:00.5000000"},
      // Written in winter time, read back in summer: the same instant is an hour later on the clock.
      {kCentralEurope, "2026-07-01T12:00:00.0000000+01:00", "2026-07-01T13:00:00.0000000"},
      {kUsEast, "2026-01-01T02:00:00.0000000+00:00", "2025-12-31T21:00:00.0000000"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.zone) + " " + c.text);
    test::ScopedEnv zone("TZ", c.zone);
    tzset();
    const std::optional<DateTime> read = LocalClock::ParseRoundTrip(c.text);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->ToIso(), c.local);
  }
}

TEST_F(LocalClockTest, RoundTripReaderRefusesEveryOtherForm) {
  test::ScopedEnv zone("TZ", "UTC0");
  tzset();
  // Some rows have the right length and fail on content alone: "+1:00 " takes six characters just
  // as "+01:00" does.
  for (const char* text : {
           "",
           "2026-12-25T13:05:09.1234567",         // no offset
           "2026-12-25T13:05:09.1234567Z",        // UTC's letter
           "2026-12-25T13:05:09.123456+01:00",    // six fraction digits
           "2026-12-25T13:05:09.12345678+01:00",  // eight
           "2026-12-25T13:05:09+01:00",           // none
           "2026-12-25T13:05:09.1234567+0100",
           "2026-12-25T13:05:09.1234567+01:60",
           "2026-12-25T13:05:09.1234567+14:01",
           "2026-12-25T13:05:09.1234567*01:00",
           "2026-12-25T13:05:09.1234567+1:00 ",
           "2026-12-25T13:05:09.1234567+01:00 ",
           "2026-02-30T13:05:09.1234567+01:00",
           "2026-12-25 13:05:09.1234567+01:00",
           "0001-01-01T00:00:00.0000000+01:00",   // an instant before the calendar's first
       }) {
    EXPECT_FALSE(LocalClock::ParseRoundTrip(text)) << text;
  }
  // Offsets reach 14 hours inclusive, so this passes while +14:01 above is refused.
  EXPECT_TRUE(LocalClock::ParseRoundTrip("2026-12-25T13:05:09.1234567-14:00"));
}

}  // namespace
}  // namespace omnibus
