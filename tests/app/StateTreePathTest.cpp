#include "app/StateTreePath.h"

#include "state/LiveGame.h"

#include <gtest/gtest.h>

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
  EXPECT_EQ(data.Cities[4].People.DensityMultiplier, 1.1f);
  EXPECT_TRUE(data.Cities[1].GasTank1.IsUnlocked);
  EXPECT_EQ(data.Cities[8].Station.StationBuildingTypeCosts[4], 1e300);
  EXPECT_EQ(data.Cities[5].Name, "Atlantis");
  EXPECT_EQ(data.CurrentBalance, -0.5);
  EXPECT_EQ(data.TimeStamp.ToIso(), "2026-12-23T03:40:17.1234567");
}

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
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
    }
  }
  EXPECT_EQ(game.data.Player.Level, before.Player.Level);
  EXPECT_EQ(game.data.CurrentBalance, before.CurrentBalance);
}

}  // namespace
}  // namespace omnibus
