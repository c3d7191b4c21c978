/*
 * Checks the data a new game starts from: the root values, the table of nine cities, and that
 * separately built trees share nothing. Numbers are compared exactly, so a constant that changes
 * its rounding or its float or double type can fail here. The last test switches the preference
 * store that CreateDefaultGameData reads the language from, and has to switch it back for the
 * tests that follow.
 */
#include "state/LiveGame.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/tuning/DefaultGameData.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

TEST(DefaultGameData, RootPlayerBoostsAndSettings) {
  const NewGameDataModel data = CreateDefaultGameData();
  EXPECT_EQ(data.WorldName, "Default_1.5");
  EXPECT_EQ(data.ActiveCityIndex, 0);
  EXPECT_EQ(data.CurrentBalance, 500);
  EXPECT_EQ(data.CurrentGemBalance, 0);
  EXPECT_EQ(data.TimeStamp.Kind, DateTimeKind::Local);
  EXPECT_EQ(data.Player.Level, 1);
  EXPECT_EQ(data.Player.CurrentLevelTarget, 200);
  EXPECT_EQ(data.Player.BaseLevelReward, 200);
  EXPECT_EQ(data.Player.LevelRewardMultiplier, 2.2f);
  EXPECT_EQ(data.Player.GlobalProfitMultiplier, 1.0f);
  EXPECT_FALSE(data.Player.IsTutorialCompleted);
  EXPECT_EQ(data.Boosts.FreeRewardTimer, 14400.0f);
  EXPECT_EQ(data.Boosts.ProfitBoostDuration, 0.0f);
  EXPECT_TRUE(data.GameSettings.Music && data.GameSettings.SoundFx && data.GameSettings.Notifications &&
              data.GameSettings.HapticFeedBack);
}

TEST(DefaultGameData, NineCitiesWithTheirPricesAndWidenedCostFactors) {
  const NewGameDataModel data = CreateDefaultGameData();
  // The cost factors are float values widened to double, so 1.17f appears as 1.1699999570846558.
  // Writing plain 1.17 here would fail the exact comparison.
  const struct {
    const char* name;
    double unlockCost, ticketBaseProfit, ticketCostIncrease, gasTank1, decorations, grade56;
  } cities[] = {
      {"Pisa", 0, 8.928, 1.1699999570846558, 179000, 7.53e11, 3.37e10},
      {"Rio", 2e12, 26.78571429, 1.1710000038146973, 5360000, 2.26e13, 1.82e13},
      {"Paris", 5e14, 80.35714286, 1.1720000505447388, 1.61e8, 6.78e14, 5.46e14},
      {"Washington", 7.5e16, 723.2142857, 1.1729999780654907, 4.83e9, 2.03e16, 1.64e16},
      {"Kiev", 9e18, 2169.642857, 1.1740000247955322, 1.45e11, 6.1e17, 4.92e17},
      {"Athens", 9e20, 6508.928571, 1.1749999523162842, 4.34e12, 1.83e19, 1.47e19},
      {"London", 7.2e22, 19526.78571, 1.1759999990463257, 1.3e14, 5.49e20, 4.42e20},
      {"Tokyo", 4.32e24, 58580.35714, 1.1770000457763672, 3.91e15, 1.65e22, 1.33e22},
      {"Beijing", 2.16e26, 175741.0714, 1.1779999732971191, 1.17e17, 4.94e23, 3.98e23},
  };
  // Must stop the test on a mismatch, since the loop runs to data.Cities.size() and a longer list
  // would read past the end of the table.
  ASSERT_EQ(data.Cities.size(), std::size(cities));
  for (std::size_t i = 0; i < data.Cities.size(); ++i) {
    const NewCityModel& city = data.Cities[i];
    SCOPED_TRACE(cities[i].name);
    EXPECT_EQ(city.Id, int(i));
    EXPECT_EQ(city.Name, cities[i].name);
    // Only the first city starts unlocked, which agrees with its unlock cost of 0.
    EXPECT_EQ(city.IsUnlocked, i == 0);
    EXPECT_EQ(city.UnlockCost, cities[i].unlockCost);
    EXPECT_EQ(city.Bus.Parameters.TicketBaseProfit, cities[i].ticketBaseProfit);
    EXPECT_EQ(city.Bus.Parameters.TicketCostIncrease, cities[i].ticketCostIncrease);
    EXPECT_EQ(city.GasTank1.Cost, cities[i].gasTank1);
    EXPECT_EQ(city.Decorations.Cost, cities[i].decorations);
    EXPECT_EQ(city.Station.StationBuildingTypeCosts[4], cities[i].grade56);
    EXPECT_EQ(city.FoodStall.Name, "Burgers");
    EXPECT_EQ(city.Bus.Parameters.SpeedBaseVal, 4.9505f);
    EXPECT_EQ(city.People.Parameters.SpeedBaseVal, 2.33f);
    EXPECT_EQ(city.Station.StationBuildingType, 1);
    EXPECT_EQ(city.Bus.TicketLevel, 1);
  }
}

// Edits a nested cost and a plain field in the first tree before the second is built. If the two
// shared storage, the second would show 1 and 50 instead of its defaults.
TEST(DefaultGameData, EveryCallBuildsAnIndependentTree) {
  NewGameDataModel first = CreateDefaultGameData();
  first.Cities[0].Station.StationBuildingTypeCosts[0] = 1;
  first.Cities[0].Bus.TicketLevel = 50;
  const NewGameDataModel second = CreateDefaultGameData();
  EXPECT_EQ(second.Cities[0].Station.StationBuildingTypeCosts[0], 6.29e5);
  EXPECT_EQ(second.Cities[0].Bus.TicketLevel, 1);
}

// Three trees are told apart: the live game, a copy of the defaults, and what StaticDefData
// returns afterwards. The live ticket level of 9 must not show in the defaults, and the unlock
// cost of 123 written to the copy must not show in the next read.
TEST(DefaultGameData, EveryReadOfTheSingletonsDefaultsIsANewTreeApartFromTheLiveOne) {
  testing::LiveGame game;
  game.data.Cities[0].Bus.TicketLevel = 9;
  NewGameDataModel defaults = game.persist.DefaultGameData();
  defaults.Cities[0].UnlockCost = 123;
  EXPECT_EQ(defaults.Cities[0].Bus.TicketLevel, 1);
  EXPECT_EQ(PersistData::StaticDefData().Cities[0].UnlockCost, 0);
  EXPECT_EQ(game.data.Cities[0].Bus.TicketLevel, 9);
  EXPECT_EQ(PersistData::StaticDefData().Cities.size(), 9u);
}

TEST(DefaultGameData, CityNamesFollowTheLanguagePreference) {
  PreferenceStore store;
  PlayerPrefs::Use(store);
  // The nullptr row has to stay first: the store is shared by all rows and no row removes the key,
  // so a later one would still see the previous language. The fr row shows that a language without
  // its own names gets the English ones.
  const struct {
    const char* language;  // nullptr: no preference
    const char* first;
    const char* last;
  } cases[] = {{nullptr, "Pisa", "Beijing"}, {"en", "Pisa", "Beijing"}, {"fr", "Pisa", "Beijing"},
               {"zh", "比萨", "北京"}};
  for (const auto& c : cases) {
    if (c.language) store.SetString("Language", c.language);
    const NewGameDataModel data = CreateDefaultGameData();
    EXPECT_EQ(data.Cities.front().Name, c.first) << (c.language ? c.language : "none");
    EXPECT_EQ(data.Cities.back().Name, c.last);
  }
  // The store is local to this test, so preferences must stop referring to it before it goes out
  // of scope.
  PlayerPrefs::UseDefault();
}

}  // namespace
}  // namespace omnibus
