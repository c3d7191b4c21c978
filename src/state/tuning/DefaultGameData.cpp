/*
 * Builds the state of a new game from one table row per city plus constants that the cities share.
 * CreateDefaultGameData walks the rows in order and BuildCity assembles each city from its
 * station, bus, people and buildings. A row's index becomes both the city's Id and its position in
 * Cities, so the order of the rows is part of the data.
 */
#include "state/tuning/DefaultGameData.h"

#include "platform/clock/LocalClock.h"
#include "platform/prefs/PlayerPrefs.h"

#include <array>

namespace omnibus {
namespace {

// Holds what differs between cities; values common to them are written in the Build functions. The
// cost arrays are positional: BuildCity picks building prices by index, so reordering them here
// has to be matched there.
struct CityTuning {
  const char* englishName;
  const char* chineseName;
  double unlockCost;
  double ticketBaseProfit;
  // Widening keeps the rounding of the float: 1.172f is stored as 1.1720000505447388, not 1.172.
  // Making this a double would shift the stored parameter, which the economy test compares
  // exactly.
  float ticketCostIncrease;  // a single-precision constant stored in a double field
  std::array<double, 7> buildingCosts;  // GasTank1, GasTank2, Bank, FoodStall, Billboard, Trees, Decorations
  std::array<double, 5> gradeCosts;
};

// clang-format off
constexpr std::array<CityTuning, 9> kCities{{
  {"Pisa",       "比萨",       0,       8.928,       1.17f,
   {179000, 12500000, 1470000, 1.1e8, 9.85e8, 8.18e10, 7.53e11}, {6.29e5, 5.29e6, 4.6e7, 3.7e9, 3.37e10}},
  {"Rio",        "里约热内卢", 2e12,    26.78571429, 1.171f,
   {5360000, 3.76e8, 4.4e7, 3.3e9, 2.96e10, 2.45e12, 2.26e13}, {1.89e7, 1.59e9, 1.38e10, 1.33e12, 1.82e13}},
  {"Paris",      "巴黎",       5e14,    80.35714286, 1.172f,
   {1.61e8, 1.13e10, 1.32e9, 9.9e10, 8.87e11, 7.36e13, 6.78e14}, {5.66e8, 4.76e10, 4.14e11, 3.99e13, 5.46e14}},
  {"Washington", "华盛顿",     7.5e16,  723.2142857, 1.173f,
   {4.83e9, 3.38e11, 3.96e10, 2.97e12, 2.66e13, 2.21e15, 2.03e16}, {1.7e10, 1.43e12, 1.24e13, 1.2e15, 1.64e16}},
  {"Kiev",       "基辅",       9e18,    2169.642857, 1.174f,
   {1.45e11, 1.01e13, 1.19e12, 8.91e13, 7.98e14, 6.63e16, 6.1e17}, {5.09e11, 4.29e13, 3.73e14, 3.59e16, 4.92e17}},
  {"Athens",     "雅典",       9e20,    6508.928571, 1.175f,
   {4.34e12, 3.04e14, 3.56e13, 2.67e15, 2.39e16, 1.99e18, 1.83e19}, {1.53e13, 1.29e15, 1.12e16, 1.08e18, 1.47e19}},
  {"London",     "伦敦",       7.2e22,  19526.78571, 1.176f,
   {1.3e14, 9.13e15, 1.07e15, 8.02e16, 7.18e17, 5.96e19, 5.49e20}, {4.58e14, 3.86e16, 3.35e17, 3.23e19, 4.42e20}},
  {"Tokyo",      "东京",       4.32e24, 58580.35714, 1.177f,
   {3.91e15, 2.74e17, 3.21e16, 2.41e18, 2.15e19, 1.79e21, 1.65e22}, {1.37e16, 1.16e18, 1.01e19, 9.7e20, 1.33e22}},
  {"Beijing",    "北京",       2.16e26, 175741.0714, 1.178f,
   {1.17e17, 8.22e18, 9.62e17, 7.22e19, 6.46e20, 5.37e22, 4.94e23}, {4.12e17, 3.47e19, 3.02e20, 2.91e22, 3.98e23}},
}};
// clang-format on

NewStationModel BuildStation(const CityTuning& tuning) {
  NewStationModel station;
  station.StationBuildingTypeCosts = tuning.gradeCosts;  // a copy: a tree's prices never reach the table
  station.StationBuildingType = 1;
  station.CurrentPeopleCountInStation = 0;
  station.CurrentPeopleWaitingInLine = 0;
  station.StationCapacityLevel = 1;
  station.QueueCapacityLevel = 1;
  // These values are the same for every city; the station takes only its grade costs from the row.
  // Designated initializers must follow the order in which the struct declares its members.
  station.Parameters = StationParameters{
      .StationCapacityBaseVal = 4,
      .StationCapacityBaseCost = 100,
      .StationCapacityCostIncrease = 1.35,
      .QueueCapacityBaseVal = 4,
      .QueueCapacityBaseCost = 16,
      .QueueCapacityCostIncrease = 1.75,
  };
  return station;
}

NewBusModel BuildBus(const CityTuning& tuning) {
  NewBusModel bus;
  // Only the base profit and the cost increase of a ticket come from the row. Ticket base cost,
  // speed and capacity parameters start out the same in Pisa and in Beijing.
  bus.Parameters = BusParameters{
      .TicketBaseCost = 17.24138,
      .TicketBaseProfit = tuning.ticketBaseProfit,
      .TicketCostIncrease = tuning.ticketCostIncrease,
      .TicketProfitIncrease = 1.12,
      .SpeedBaseCost = 150,
      .SpeedBaseVal = 4.9505f,
      .SpeedCostIncrease = 1.25,
      .SpeedValIncrease = 1.01,
      .CapacityBaseCost = 100,
      .CapacityBaseVal = 4,
      .CapacityCostIncrease = 1.35,
  };
  bus.ProfitMultiplier = 1;
  bus.TicketLevel = 1;
  bus.SpeedLevel = 1;
  bus.CapacityLevel = 1;
  return bus;
}

// Takes no row, so cities start with identical people parameters; a difference per city would need
// a new column in CityTuning.
NewPeopleModel BuildPeople() {
  NewPeopleModel people;
  people.Parameters = PeopleParameters{
      .DensityBaseVal = 25.0f,
      .DensityBaseCost = 100,
      .DensityCostIncrease = 1.2,
      .DensityValIncrease = 1.02,
      .SpeedBaseVal = 2.33f,
      .SpeedBaseCost = 18,
      .SpeedCostIncrease = 2.5,
      .SpeedValIncrease = 1.03,
  };
  people.DensityMultiplier = 1;
  people.DensityLevel = 1;
  people.SpeedLevel = 1;
  return people;
}

NewCityModel BuildCity(int id, const CityTuning& tuning) {
  NewCityModel city;
  city.Id = id;
  // The match is exact: "zh-CN" or "ZH" gives the English names, as does an unset preference
  // through the "en" default.
  const bool chinese = PlayerPrefs::GetString("Language", "en") == "zh";
  city.UnlockCost = tuning.unlockCost;
  // Only the first row starts unlocked, and its unlock cost in the table is 0. Moving another city
  // to the front would unlock that one instead, whatever its cost.
  city.IsUnlocked = id == 0;
  city.Name = chinese ? tuning.chineseName : tuning.englishName;
  city.Station = BuildStation(tuning);
  const auto& cost = tuning.buildingCosts;
  // Each index follows the order noted at buildingCosts. The texts are data of their own and need
  // not match the member: the food stall is named "Burgers", which the economy test checks.
  city.GasTank1 = {"GasTank1", cost[0], false};
  city.GasTank2 = {"GasTank2", cost[1], false};
  city.Bank = {"Bank", cost[2], false};
  city.FoodStall = {"Burgers", cost[3], false};
  city.Billboard = {"Billboard", cost[4], false};
  city.Trees = {"Trees", cost[5], false};
  city.Decorations = {"Decorations", cost[6], false};
  city.Bus = BuildBus(tuning);
  city.People = BuildPeople();
  return city;
}

}  // namespace

NewGameDataModel CreateDefaultGameData() {
  NewGameDataModel data;
  // Points at the first row, the one city that BuildCity leaves unlocked.
  data.ActiveCityIndex = 0;
  data.CurrentBalance = kStartingBalance;
  data.CurrentGemBalance = 0;
  data.WorldName = "Default_1.5";
  // Taken from the clock, so two trees built at different moments can differ here though all their
  // tuning is equal.
  data.TimeStamp = LocalClock::Now();
  for (std::size_t i = 0; i < kCities.size(); ++i) {
    // Appending in table order keeps Cities[i].Id equal to i.
    data.Cities.push_back(BuildCity(static_cast<int>(i), kCities[i]));
  }
  data.Boosts = BoostModel{.ProfitBoostDuration = 0, .FreeRewardTimer = 14400, .FreeRewardProgress = 0};
  data.GameSettings = GameSettingModel{.Music = true, .SoundFx = true, .Notifications = true, .HapticFeedBack = true};
  data.Player = PlayerModel{
      .Level = 1,
      .CurrentProgress = 0,
      .CurrentLevelTarget = 200,
      .IsTutorialCompleted = false,
      .GlobalProfitMultiplier = 1,
      .GlobalSpeedMultiplier = 1,
      .BaseLevelReward = 200,
      .LevelRewardMultiplier = 2.2f,
  };
  return data;
}

}  // namespace omnibus
