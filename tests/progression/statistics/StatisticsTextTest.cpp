// The statistics' texts and their stored line: each rule as a table.

#include "progression/statistics/PlayFigures.h"
#include "progression/statistics/StatisticsText.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <limits>
#include <string>

namespace omnibus::testing {
namespace {

// One table feeds both languages, so their rounding cannot drift apart. Below an hour the seconds
// show, and from an hour on they are dropped: 11529 s is 3 h, 12 min and 9 s and reads "3h 12m".
// English pads every unit after the first to two digits, while Chinese pads only the seconds.
// Negative, NaN and infinite times read as zero.
TEST(StatisticsText, TimePlayedIsCutToTheSecondThenToTheMinuteInEitherLanguage) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double seconds;
    const char* en;
    const char* zh;
  } cases[] = {
      {0, "0s", "0秒"},
      {59.99, "59s", "59秒"},
      {60, "1m 00s", "1分00秒"},
      {725.5, "12m 05s", "12分05秒"},
      {3599.9, "59m 59s", "59分59秒"},
      {3600, "1h 00m", "1小时0分"},
      {11529, "3h 12m", "3小时12分"},
      {86399, "23h 59m", "23小时59分"},
      {86400, "1d 00h 00m", "1天0小时0分"},
      {2 * 86400 + 3 * 3600 + 12 * 60 + 59, "2d 03h 12m", "2天3小时12分"},
      {-5, "0s", "0秒"},
      {nan, "0s", "0秒"},
      {inf, "0s", "0秒"},
      // Beyond 2^53 s the whole seconds stop at 2^53.
      {1e300, "104249991374d 07h 36m", "104249991374天7小时36分"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    // The strings start with "x" so that a function that overwrote its output instead of appending
    // to it would fail.
    std::string en = "x", zh = "x";
    AppendPlayedTime(c.seconds, false, en);
    AppendPlayedTime(c.seconds, true, zh);
    EXPECT_EQ(en, std::string("x") + c.en);
    EXPECT_EQ(zh, std::string("x") + c.zh);
  }
}

// Negative counts read "0". The largest 64-bit value checks that grouping holds over all 19
// digits.
TEST(StatisticsText, CountsGroupTheirThousands) {
  const struct {
    std::int64_t count;
    const char* text;
  } cases[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {1234567, "1,234,567"},
      {-12, "0"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
  };
  for (const auto& c : cases) {
    std::string text;
    AppendCount(c.count, text);
    EXPECT_EQ(text, c.text) << c.count;
  }
}

// The values are ones that a shortened or converted number would spoil: 0.1 has no exact binary
// form, and the largest 64-bit integer would not survive a trip through a double.
TEST(StoredFigures, EveryFigureReadsBackExactly) {
  PlayFigures figures;
  figures.timePlayed = 754.2500001;
  figures.city = 8;
  figures.passengersCity = 31;
  figures.passengersAll = std::numeric_limits<std::int64_t>::max();
  figures.ticketsCity = 0.1;
  figures.ticketsAll = DBL_MAX;
  figures.bestIncomePerMinute = 199.98739072283817;
  figures.level = 12;  // the save's: not stored
  figures.bestLevel = 14;
  figures.citiesReached = 9;
  figures.advertsWatched = 3;
  // Rounds to the smallest positive double, which becomes zero if the text or the reader drops
  // subnormal values.
  figures.offlineCollected = 4.9e-324;
  PlayFigures expected = figures;
  // The stored line carries no level, so the figures read back hold the default, 0, in place of
  // 12.
  expected.level = 0;
  EXPECT_EQ(ReadStoredFigures(StoredFigures(figures)), expected);
}

// A spoiled value falls back to its own default, 0 for the time and the passengers and -1 for the
// city, and its neighbours are still read. Values are taken whole or not at all: "1.5s" gives 0
// and not 1.5, and a number too large for its type is dropped, not clamped.
TEST(StoredFigures, ADamagedLineLosesOnlyWhatWasSpoiled) {
  const struct {
    const char* name;
    const char* line;
    double timePlayed;
    std::int64_t passengersAll;
    int city;
  } cases[] = {
      {"empty", "", 0, 0, -1},
      {"in any order, unknown names skipped", "city=2 future=7 passengersAll=5 timePlayed=1.5", 1.5, 5, 2},
      {"not a number", "timePlayed=abc passengersAll=5", 0, 5, -1},
      {"trailing characters", "timePlayed=1.5s passengersAll=5", 0, 5, -1},
      {"negative", "timePlayed=-3 passengersAll=-5 city=-2", 0, 0, -1},
      {"infinite or NaN", "timePlayed=inf passengersAll=5 city=1", 0, 5, 1},
      {"out of range", "passengersAll=99999999999999999999 city=99999999999", 0, 0, -1},
      {"cut short", "timePlayed=2 passengersAll=", 2, 0, -1},
      {"doubled spaces and a bare word", "timePlayed=2  junk passengersAll=4", 2, 4, -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const PlayFigures figures = ReadStoredFigures(c.line);
    EXPECT_EQ(figures.timePlayed, c.timePlayed);
    EXPECT_EQ(figures.passengersAll, c.passengersAll);
    EXPECT_EQ(figures.city, c.city);
  }
}

}  // namespace
}  // namespace omnibus::testing
