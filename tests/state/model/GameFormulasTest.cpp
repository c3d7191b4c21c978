/*
 * Pins the formulas that turn levels into values and prices for buses, stations and passengers.
 * The tests change levels, grades or boosts in a new game's data and read the getters again. They
 * use a live game and not lone models because some results reach across the tree: ticket profit
 * depends on the game-wide boost, and bus capacity on the station of the active city.
 */
#include "state/LiveGame.h"

#include <gtest/gtest.h>

#include <cmath>

namespace omnibus {
namespace {

using testing::LiveGame;

TEST(GameFormulas, FirstCityOfANewGame) {
  LiveGame game;
  const NewCityModel& city = game.city(0);
  EXPECT_DOUBLE_EQ(city.Bus.TicketCurrentProfit(), 9.99936);
  EXPECT_NEAR(city.Bus.TicketNextCost(), 23.6017, 1e-4);
  // The growth factor is 1.17 in single precision, widened to double: 17.24138 * 1.17² is about
  // 23.6017. The comparison is exact, so computing with the double 1.17 would fail it.
  EXPECT_EQ(city.Bus.TicketNextCost(), 17.24138 * std::pow(1.1699999570846558, 2.0));
  EXPECT_NEAR(city.Bus.SpeedCurrentVal(), 5.0000047f, 1e-6f);
  EXPECT_EQ(city.Bus.SpeedNextCost(), 234.375);
  EXPECT_EQ(city.Bus.CapacityCurrentVal(), 5);
  EXPECT_EQ(city.Bus.CapacityNextVal(), 6);
  EXPECT_EQ(city.Bus.CapacityNextCost(), 100);
  EXPECT_EQ(city.Station.StationCapacityCurrentVal(), 5);
  EXPECT_EQ(city.Station.StationCapacityNextCost(), 100);
  EXPECT_EQ(city.Station.QueueCapacityCurrentVal(), 5);
  EXPECT_EQ(city.Station.QueueCapacityNextCost(), 49);
  EXPECT_EQ(city.People.DensityCurrentVal(), 25.0f);
  EXPECT_NEAR(city.People.DensityNextVal(), 38.3496f, 1e-4f);
  EXPECT_DOUBLE_EQ(city.People.DensityNextCost(), 144);
  EXPECT_NEAR(city.People.SpeedCurrentVal(), 2.3999f, 1e-4f);
  EXPECT_EQ(city.People.SpeedNextCost(), 112.5);
}

TEST(GameFormulas, ValuesStopAtTheirCaps) {
  LiveGame game;
  NewCityModel& city = game.city(0);
  struct Case {
    const char* line;
    // Points into the live city, so a level written through it is what `value` reads next.
    int* level;
    // The lowest level at which the value reaches its cap.
    int level1;
    std::function<float()> value;
    float cap;
  };
  const Case cases[] = {
      {"bus speed", &city.Bus.SpeedLevel, 112, [&] { return city.Bus.SpeedCurrentVal(); }, 15.0f},
      {"walking speed", &city.People.SpeedLevel, 33, [&] { return city.People.SpeedCurrentVal(); }, 6.0f},
      {"passenger rate", &city.People.DensityLevel, 1211, [&] { return city.People.DensityCurrentVal(); }, 2000.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    *c.level = c.level1 - 1;
    // One level earlier must still be below the cap. Together with the next check this fixes the
    // exact level where the cap takes hold.
    EXPECT_LT(c.value(), c.cap);
    *c.level = c.level1;
    EXPECT_EQ(c.value(), c.cap);
    *c.level = 1'000'000;
    // Far beyond that level the result must still be the cap itself, however large the uncapped
    // formula grows.
    EXPECT_EQ(c.value(), c.cap);
  }
  city.Bus.SpeedLevel = 111;
  EXPECT_NEAR(city.Bus.SpeedCurrentVal(), 14.939f, 1e-3f);
}

TEST(GameFormulas, StationGradeScalesCapacityInSinglePrecision) {
  LiveGame game;
  NewStationModel& station = game.city(0).Station;
  // Powers of 1.05 multiplied up in single precision and then widened. In double precision grade 6
  // would be 1.2762816, about 3e-7 away and well outside the 1e-9 tolerance used below.
  const double multipliers[] = {1.0, 1.0499999523162842, 1.1024998426437378, 1.1576248407363892,
                                1.2155060768127441, 1.2762812376022339};
  for (int grade = 1; grade <= 6; ++grade) {
    station.StationBuildingType = grade;
    EXPECT_NEAR(station.CapacityMultiplier(), multipliers[grade - 1], 1e-9) << "grade " << grade;
  }
  station.StationBuildingType = 6;
  EXPECT_EQ(station.StationCapacityCurrentVal(), 6);  // floor(1.2762812 * 5)
  // Scaled by the grade, this level gives about 2.55 billion seats, more than an int can hold, so
  // the limit of 500 has to apply before the result becomes an int.
  station.StationCapacityLevel = 2'000'000'000;
  EXPECT_EQ(station.StationCapacityCurrentVal(), 500);
  EXPECT_EQ(station.StationCapacityNextVal(), 500);
  // The largest int: adding the 4 base seats or stepping to the next level in int arithmetic would
  // overflow.
  game.city(0).Bus.CapacityLevel = 2'147'483'647;
  EXPECT_EQ(game.city(0).Bus.CapacityCurrentVal(), 500);
  EXPECT_EQ(game.city(0).Bus.CapacityNextVal(), 500);
}

TEST(GameFormulas, QueueCapacityCapsAtOneHundred) {
  LiveGame game;
  NewStationModel& station = game.city(0).Station;
  // Capacity is the level plus 4, up to 100: level 95 gives 99 with 100 next, and level 96 is the
  // first at the limit. The last row shows that the largest level does not overflow.
  const struct {
    int level, current, next;
  } cases[] = {{1, 5, 6}, {95, 99, 100}, {96, 100, 100}, {2'147'483'647, 100, 100}};
  for (const auto& c : cases) {
    station.QueueCapacityLevel = c.level;
    EXPECT_EQ(station.QueueCapacityCurrentVal(), c.current) << "level " << c.level;
    EXPECT_EQ(station.QueueCapacityNextVal(), c.next) << "level " << c.level;
  }
}

TEST(GameFormulas, ProfitBoostDoublesEveryTicketValueWhileAnyTimeIsLeft) {
  LiveGame game;
  const NewBusModel& bus = game.city(3).Bus;
  // Both profits are taken before the boost is touched, as the plain values the rows are scaled
  // from.
  const double current = bus.TicketCurrentProfit();
  const double next = bus.TicketNextProfit();
  const struct {
    float duration;
    int factor;
  } cases[] = {{0.0f, 1}, {-5.0f, 1}, {0.001f, 2}, {28800.0f, 2}};
  // Only whether the duration is above zero counts: 0.001 s doubles the ticket just as 28,800 s
  // does, and a negative duration acts like none.
  for (const auto& c : cases) {
    game.data.Boosts.ProfitBoostDuration = c.duration;
    EXPECT_EQ(game.data.Boosts.ProfitBoostMultiplier(), c.factor);
    EXPECT_EQ(bus.TicketCurrentProfit(), current * c.factor) << c.duration;
    EXPECT_EQ(bus.TicketNextProfit(), next * c.factor) << c.duration;
  }
}

TEST(GameFormulas, TicketProfitOnAnyLevel) {
  LiveGame game;
  NewBusModel& bus = game.city(1).Bus;
  bus.ProfitMultiplier = 3.0f;
  // At level 0 the growth power is 1, leaving the base profit times the bus's own multiplier.
  EXPECT_EQ(bus.TicketProfitOnLevel(0), 26.78571429 * 3.0);
  EXPECT_EQ(bus.TicketProfitOnLevel(500), bus.Parameters.TicketBaseProfit * std::pow(1.12, 500.0) * 3.0);
  bus.TicketLevel = 2'147'483'647;  // no level + 1 overflow
  // Infinity equals itself, so the check holds, while a NaN from the calculation would fail it.
  EXPECT_EQ(bus.TicketNextProfit(), bus.TicketCurrentProfit());  // both past the double range
}

TEST(GameFormulas, BusCapacityFollowsTheStationOfTheCityBeingPlayed) {
  LiveGame game;
  game.city(0).Station.StationBuildingType = 6;
  game.city(2).Bus.CapacityLevel = 20;  // 4 + 20 = 24 seats before the grade
  EXPECT_EQ(game.city(2).Bus.CapacityCurrentVal(), 30);  // floor(1.2762812 * 24) from city 0's grade
  // With city 2 active its own station's grade applies, whose factor is 1, so the 24 seats stay
  // unscaled.
  game.data.ActiveCityIndex = 2;
  EXPECT_EQ(game.city(2).Bus.CapacityCurrentVal(), 24);
}

TEST(GameFormulas, ValuesNeedTheLiveTree) {
  LiveGame game;
  // A copy of the bus, yet its capacity still looks up the active city in the game data. An index
  // without a city, too high or negative, must throw and not read outside the list.
  const NewBusModel bus = game.city(0).Bus;
  game.data.ActiveCityIndex = 9;
  EXPECT_THROW((void)bus.CapacityCurrentVal(), std::logic_error);
  game.data.ActiveCityIndex = -1;
  EXPECT_THROW((void)bus.CapacityCurrentVal(), std::logic_error);
}

}  // namespace
}  // namespace omnibus
