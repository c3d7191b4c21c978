/*
 * Checks the DateTime value type: conversion between calendar fields, ticks and ISO text, refusal
 * of bad input, and arithmetic at the limits of 64 bits. One tick is 100 nanoseconds, counted from
 * the first moment of year 1. A table of known moments is driven through FromCivil, ToIso and
 * ParseIso, so that the three must agree with independently stated numbers and not merely with
 * each other. Fields out of range and malformed text are covered separately, since the former can
 * throw while the latter yields an empty result.
 */
#include "platform/clock/DateTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

namespace omnibus {
namespace {

// One moment in three forms; fraction counts ticks within the second, 0 to 9,999,999. For the row
// of 31 December of year 1, 364 whole days have passed: 364 times 864,000,000,000 ticks, plus a
// fraction of 1, gives 314,496,000,000,001.
struct CivilCase {
  int year, month, day, hour, minute, second, fraction;
  std::int64_t ticks;
  const char* iso;
};

// Ticks computed separately from the calendar's day numbers.
constexpr CivilCase kCivilCases[] = {
    {1, 1, 1, 0, 0, 0, 0, 0, "0001-01-01T00:00:00.0000000"},
    {1, 12, 31, 0, 0, 0, 1, 314'496'000'000'001, "0001-12-31T00:00:00.0000001"},
    {1900, 3, 1, 0, 0, 0, 0, 599'317'056'000'000'000, "1900-03-01T00:00:00.0000000"},
    {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, "1970-01-01T00:00:00.0000000"},
    {2000, 2, 29, 23, 59, 59, 9'999'999, 630'874'655'999'999'999, "2000-02-29T23:59:59.9999999"},
    {2024, 2, 29, 12, 0, 0, 0, 638'448'048'000'000'000, "2024-02-29T12:00:00.0000000"},
    {2026, 12, 23, 3, 40, 17, 1'234'567, 639'335'940'171'234'567, "2026-12-23T03:40:17.1234567"},
    {9999, 12, 31, 23, 59, 59, 9'999'999, 3'155'378'975'999'999'999, "9999-12-31T23:59:59.9999999"},
};

TEST(DateTimeTest, CivilFieldsTicksAndTextAgree) {
  for (const CivilCase& c : kCivilCases) {
    SCOPED_TRACE(c.iso);
    const DateTime moment = DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second,
                                                c.fraction, DateTimeKind::Utc);
    EXPECT_EQ(moment.Ticks, c.ticks);
    EXPECT_EQ(moment.Kind, DateTimeKind::Utc);
    EXPECT_EQ(moment.ToIso(), c.iso);
    // The text carries no zone, so the kind comes from the argument. Asking for Local after
    // building with Utc shows that it is really taken from there.
    const std::optional<DateTime> parsed = DateTime::ParseIso(c.iso, DateTimeKind::Local);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Ticks, c.ticks);
    EXPECT_EQ(parsed->Kind, DateTimeKind::Local);
  }
}

TEST(DateTimeTest, OutOfRangeFieldsAreRefusedNamingTheField) {
  // Each row breaks one field and names the word that the exception's text must contain.
  struct Case {
    int year, month, day, hour, minute, second, fraction;
    const char* field;
  };
  // 1900 is divisible by 100 but not by 400, so it has no 29 February. Hour 24 and second 60 are
  // refused too, which leaves no room for end-of-day notation or leap seconds.
  constexpr Case kCases[] = {
      {1900, 2, 29, 0, 0, 0, 0, "day"},   {2023, 2, 29, 0, 0, 0, 0, "day"},
      {2026, 4, 31, 0, 0, 0, 0, "day"},   {2026, 1, 0, 0, 0, 0, 0, "day"},
      {2026, 0, 1, 0, 0, 0, 0, "month"},  {2026, 13, 1, 0, 0, 0, 0, "month"},
      {0, 1, 1, 0, 0, 0, 0, "year"},      {10000, 1, 1, 0, 0, 0, 0, "year"},
      {2026, 1, 1, 24, 0, 0, 0, "hour"},  {2026, 1, 1, -1, 0, 0, 0, "hour"},
      {2026, 1, 1, 0, 60, 0, 0, "minute"}, {2026, 1, 1, 0, 0, 60, 0, "second"},
      {2026, 1, 1, 0, 0, 0, -1, "ticksFraction"}, {2026, 1, 1, 0, 0, 0, 10'000'000, "ticksFraction"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour
                                      << ":" << c.minute << ":" << c.second << "." << c.fraction);
    // The same fields go through both entry points: TryFromCivil answers with an empty result,
    // FromCivil throws and names the field.
    EXPECT_FALSE(DateTime::TryFromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.fraction,
                                        DateTimeKind::Utc));
    try {
      DateTime::FromCivil(c.year, c.month, c.day, c.hour, c.minute, c.second, c.fraction, DateTimeKind::Utc);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

TEST(DateTimeTest, ParseIsoRefusesAnythingButTheExactForm) {
  using namespace std::string_view_literals;
  // The sv suffix keeps embedded zero bytes in the view. The text ending in "1\0" thus has 19
  // characters, exactly as many as a valid text without fraction, so a length check alone cannot
  // refuse it. Likewise "+026" fills the four places of the year but is not four digits.
  for (std::string_view text : {""sv, "2026-12-23"sv, "2026-12-23T03:40:17Z"sv,
                                "2026-12-23 03:40:17"sv, "2026-12-23t03:40:17"sv,
                                " 2026-12-23T03:40:17"sv, "2026-12-23T03:40:17 "sv,
                                "2026-12-23T03:40:17."sv, "2026-12-23T03:40:17.12345678"sv,
                                "2026-12-23T03:40:17.00000001"sv,
                                "2026-12-23T03:40:17.12a"sv, "2026-12-23T03:40:17,5"sv,
                                "2026-12-23T03:40"sv, "2026-1-23T03:40:17"sv, "+026-12-23T03:40:17"sv,
                                "2026-12-23T03:40:1\0"sv, "2026-12-23T03:40:17.5\0"sv,
                                "2026-02-30T00:00:00"sv, "1900-02-29T00:00:00"sv,
                                "0000-01-01T00:00:00"sv, "2026-12-23T24:00:00"sv,
                                "2026-12-23T03:60:00"sv, "2026-12-23T03:40:60"sv,
                                "2026-12-23T03:40:17+01:00"sv}) {
    EXPECT_FALSE(DateTime::ParseIso(text, DateTimeKind::Utc)) << '"' << text << '"';
  }
}

// The digits after the point are read as a decimal fraction, not as a count of ticks: "5" means
// 5,000,000 ticks and "05" means 500,000, while "0000001" is a single tick.
TEST(DateTimeTest, ParseIsoFractionIsOptionalAndPaddedOnTheRight) {
  struct Case {
    const char* text;
    int fraction;
  };
  for (const Case& c : {Case{"2026-12-23T03:40:17", 0}, Case{"2026-12-23T03:40:17.5", 5'000'000},
                        Case{"2026-12-23T03:40:17.05", 500'000}, Case{"2026-12-23T03:40:17.0000001", 1}}) {
    const std::optional<DateTime> parsed = DateTime::ParseIso(c.text, DateTimeKind::Utc);
    ASSERT_TRUE(parsed) << c.text;
    EXPECT_EQ(parsed->Ticks, DateTime::FromCivil(2026, 12, 23, 3, 40, 17, c.fraction, DateTimeKind::Utc).Ticks)
        << c.text;
  }
}

// Ticks can hold any 64-bit value, including ones no date corresponds to. Writing text must still
// give a valid date, the nearest end of the calendar.
TEST(DateTimeTest, ToIsoClampsTicksOutsideTheCalendar) {
  constexpr auto kLowest = std::numeric_limits<std::int64_t>::min();
  constexpr auto kHighest = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ((DateTime{-1}).ToIso(), "0001-01-01T00:00:00.0000000");
  EXPECT_EQ((DateTime{kLowest}).ToIso(), "0001-01-01T00:00:00.0000000");
  EXPECT_EQ((DateTime{kHighest}).ToIso(), "9999-12-31T23:59:59.9999999");
}

TEST(DateTimeTest, SecondsUntilIsSignedAndSurvivesExtremes) {
  const DateTime start = DateTime::FromCivil(2026, 12, 23, 3, 40, 17, 0, DateTimeKind::Local);
  const DateTime later = DateTime::FromCivil(2026, 12, 24, 3, 40, 18, 5'000'000, DateTimeKind::Local);
  // One day, one second and half a second make 86,400 + 1 + 0.5. A double holds this exactly, so
  // plain equality is enough here.
  EXPECT_EQ(start.SecondsUntil(later), 86'401.5);
  EXPECT_EQ(later.SecondsUntil(start), -86'401.5);
  EXPECT_EQ(start.SecondsUntil(start), 0.0);
  const DateTime lowest{std::numeric_limits<std::int64_t>::min()};
  const DateTime highest{std::numeric_limits<std::int64_t>::max()};
  // The distance between the extremes is 2^64 - 1 ticks, twice what a signed 64-bit integer can
  // hold, so subtracting as integers would overflow. The expected value is about 1.8 million
  // million seconds, compared with a tolerance for rounding.
  EXPECT_DOUBLE_EQ(lowest.SecondsUntil(highest), 2.0 * 9.223372036854775807e18 / 1e7);
  EXPECT_DOUBLE_EQ(highest.SecondsUntil(lowest), -2.0 * 9.223372036854775807e18 / 1e7);
}

// No conversion between zones takes place: a Utc and a Local value with 100 ticks are equal even
// where their instants differ. Callers must bring both to one kind before comparing real moments.
TEST(DateTimeTest, ComparisonLooksAtTicksOnly) {
  const DateTime utc{100, DateTimeKind::Utc};
  const DateTime local{100, DateTimeKind::Local};
  EXPECT_EQ(utc, local);
  EXPECT_LT(utc, (DateTime{101, DateTimeKind::Unspecified}));
  EXPECT_GT(utc, (DateTime{99, DateTimeKind::Local}));
}

}  // namespace
}  // namespace omnibus
