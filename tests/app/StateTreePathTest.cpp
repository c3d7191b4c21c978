/*
 * Checks that text paths such as Cities[2].Bus.SpeedLevel can write and read single fields of a
 * live game's data model. SetTreeValue parses text into the field and throws TreePathError for a
 * bad path or value, and GetTreeValue turns a field or a derived value back into text. The tests
 * compare the two with each other and with the model's members read directly. Each test builds its
 * own LiveGame, so none relies on values set by another.
 */
#include "app/StateTreePath.h"

#include "state/LiveGame.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace omnibus {
namespace {

using testing::LiveGame;

TEST(StateTreePath, SetsFieldsByTheirPathFromTheRoot) {
  LiveGame game;
  NewGameDataModel& data = game.data;
  SetTreeValue(data, "ActiveCityIndex", "3");
  SetTreeValue(data, "Boosts.ProfitBoostDuration", "12.5");
  SetTreeValue(data, "Player.Level", "+7");
  SetTreeValue(data, "Cities[2].Bus.SpeedLevel", "40");
  SetTreeValue(data, "Cities[0].Station.StationBuildingType", "6");
  SetTreeValue(data, "Cities[4].People.DensityMultiplier", "1.1");
  SetTreeValue(data, "Cities[1].GasTank1.IsUnlocked", "true");
  SetTreeValue(data, "Cities[8].Station.StationBuildingTypeCosts[4]", "1e300");
  SetTreeValue(data, "Cities[5].Name", "Atlantis");
  SetTreeValue(data, "CurrentBalance", "-0.5");
  SetTreeValue(data, "TimeStamp", "2026-12-23T03:40:17.1234567");
  EXPECT_EQ(data.ActiveCityIndex, 3);
  EXPECT_EQ(data.Boosts.ProfitBoostDuration, 12.5f);
  EXPECT_EQ(data.Player.Level, 7);
  EXPECT_EQ(data.Cities[2].Bus.SpeedLevel, 40);
  EXPECT_EQ(data.Cities[0].Station.StationBuildingType, 6);
  // The field is a float, so the expected value is 1.1f, the float nearest to 1.1; comparing with
  // the double 1.1 would fail.
  EXPECT_EQ(data.Cities[4].People.DensityMultiplier, 1.1f);
  EXPECT_TRUE(data.Cities[1].GasTank1.IsUnlocked);
  EXPECT_EQ(data.Cities[8].Station.StationBuildingTypeCosts[4], 1e300);
  EXPECT_EQ(data.Cities[5].Name, "Atlantis");
  EXPECT_EQ(data.CurrentBalance, -0.5);
  EXPECT_EQ(data.TimeStamp.ToIso(), "2026-12-23T03:40:17.1234567");
}

// The index cases sit one past the last accepted entry: Cities[8] and cost [4] can be set above,
// while Cities[9] and cost [5] are refused. 2147483648 is 2^31, one more than a 32-bit int holds.
// 1e39 fits a double but exceeds the float maximum of about 3.4e38. February 30 is well formed but
// no real day.
TEST(StateTreePath, RefusesWhatIsNotAFieldOrDoesNotFitIt) {
  LiveGame game;
  const NewGameDataModel before = game.data;
  const struct {
    const char* path;
    const char* value;
    const char* reason;
  } cases[] = {
      {"Cities[9].Bus.SpeedLevel", "2", "names no field"},
      {"Cities[0].Bus.Speed", "2", "names no field"},
      {"Player", "2", "names no field"},
      {"Cities[0].Station.StationBuildingTypeCosts[5]", "2", "names no field"},
      {"Cities[0].Bus.TicketNextCost", "2", "derived"},
      {"Boosts.ProfitBoostMultiplier", "2", "derived"},
      {"Player.Level", "1.5", "whole number"},
      {"Player.Level", "2147483648", "whole number"},
      {"Player.Level", "", "whole number"},
      {"Player.CurrentProgress", "1e39", "range of a float"},
      {"CurrentBalance", "inf", "finite"},
      {"CurrentBalance", "nan", "finite"},
      {"CurrentBalance", "12abc", "finite"},
      {"Cities[1].IsUnlocked", "yes", "true, false"},
      {"TimeStamp", "2026-02-30T00:00:00", "date-time"},
  };
  for (const auto& c : cases) {
    try {
      SetTreeValue(game.data, c.path, c.value);
      ADD_FAILURE() << c.path << "=" << c.value << " was accepted";
    } catch (const TreePathError& e) {
      // The message must contain both the reason and the path; the wording around them is free.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
    }
  }
  // Three refused cases aim at each of these two fields, so a setter that stored a partial result
  // before throwing, such as 12 from 12abc, would show here.
  EXPECT_EQ(game.data.Player.Level, before.Player.Level);
  EXPECT_EQ(game.data.CurrentBalance, before.CurrentBalance);
}

TEST(StateTreePath, ReadsFieldsAndDerivedValuesAsTextThatSetsBackTheSame) {
  LiveGame game;
  NewGameDataModel& data = game.data;
  const struct {
    const char* path;
    const char* value;
    const char* read;
  } cases[] = {
      {"ActiveCityIndex", "3", "3"},
      {"Boosts.ProfitBoostDuration", "0.1", "0.1"},
      {"CurrentBalance", "0.1", "0.1"},
      {"CurrentBalance", "1e300", "1e+300"},
      {"Cities[1].GasTank1.IsUnlocked", "1", "true"},
      {"Cities[5].Name", "Old Town", "Old Town"},
      {"TimeStamp", "2026-12-23T03:40:17.1234567", "2026-12-23T03:40:17.1234567"},
      {"Cities[8].Station.StationBuildingTypeCosts[4]", "12.5", "12.5"},
  };
  for (const auto& c : cases) {
    SetTreeValue(data, c.path, c.value);
    // The text read may differ from the text set: 1e300 comes back as 1e+300, and 1 as true for a
    // bool.
    EXPECT_EQ(GetTreeValue(data, c.path), c.read) << c.path;
  }
  // A derived value can be read although setting it is refused, so the expected text is made from
  // the model's own result.
  EXPECT_EQ(GetTreeValue(data, "Cities[0].Bus.TicketNextCost"), RoundTripText(data.Cities[0].Bus.TicketNextCost()));
  for (const char* path : {"Cities[9].Bus.SpeedLevel", "Player", "Cities[0].Bus.Speed"}) {
    EXPECT_THROW(GetTreeValue(data, path), TreePathError) << path;
  }
}

TEST(StateTreePath, EveryFloatAndDoubleReadsBackToItsOwnBits) {
  LiveGame game;
  NewGameDataModel& data = game.data;
  // Bit patterns spread over every exponent, and the one float (7.038531e-26) whose shortest
  // text, read as a double and narrowed, lands on its neighbour.
  std::vector<std::uint32_t> patterns{363742205u};
  // The step is one short of 2^20, which gives about eight samples for each exponent (2^23 apart)
  // while the low mantissa bits change too: 1, 0x100000, 0x1FFFFF, 0x2FFFFE. It starts at the
  // smallest denormal and stops before 0x7F800000, which is infinity.
  for (std::uint32_t bits = 1; bits < 0x7F800000u; bits += 0x000FFFFFu) patterns.push_back(bits);
  for (const std::uint32_t bits : patterns) {
    data.Player.CurrentProgress = std::bit_cast<float>(bits);
    const std::string text = GetTreeValue(data, "Player.CurrentProgress");
    // Clearing the field makes a set that stores nothing fail the comparison, since no pattern is
    // zero.
    data.Player.CurrentProgress = 0;
    SetTreeValue(data, "Player.CurrentProgress", text);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(data.Player.CurrentProgress), bits) << text;
  }
  // Includes both ends of the double range: 5e-324 is the smallest denormal.
  for (const double value : {0.1, 1.0 / 3, 5e-324, std::numeric_limits<double>::max(), -2.5e-300}) {
    data.CurrentBalance = value;
    const std::string text = GetTreeValue(data, "CurrentBalance");
    data.CurrentBalance = 0;
    SetTreeValue(data, "CurrentBalance", text);
    EXPECT_EQ(data.CurrentBalance, value) << text;
  }
}

}  // namespace
}  // namespace omnibus
