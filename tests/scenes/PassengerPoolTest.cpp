// The passenger pools grow with the station and the bus: from the saved levels when a city
// starts and with each capacity upgrade during play, in batches, never a passenger at a time.

#include "CityPlay.h"

#include "platform/core/World.h"
#include "progression/upgrades/UpgradesManager.h"
#include "simulation/queue/QueueManager.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace omnibus::testing {
namespace {

int PoolSize() { return static_cast<int>(CityPlay::Passengers().size()); }

std::pair<std::size_t, std::size_t> SmallestAndLargestPool() {
  std::size_t smallest = SIZE_MAX, largest = 0;
  for (const PeopleSpawner* spawner : CrowdManager::instance->Spawners) {
    smallest = std::min(smallest, spawner->peoplePool.size());
    largest = std::max(largest, spawner->peoplePool.size());
  }
  return {smallest, largest};
}

CityRunSettings Levels(int stationLevel, int busLevel, int densityLevel = 0) {
  CityRunSettings settings = Seeded(9);
  settings.adjust = [=](NewGameDataModel& data) {
    NewCityModel& city = data.ActiveCity();
    city.Station.StationCapacityLevel = stationLevel;
    city.Bus.CapacityLevel = busLevel;
    if (densityLevel > 0) city.People.DensityLevel = densityLevel;
  };
  return settings;
}

TEST(PassengerPool, ACityStartsWithAPoolForItsSavedCapacities) {
  struct Case {
    int stationLevel, busLevel;
    int stationCapacity, busCapacity;
    int pool;  // the station's share, up to 50 running to a bus, 100 in the yard; never below 120
  } const cases[] = {
      {0, 0, 4, 4, 120},
      {296, 0, 300, 4, 404},
      {296, 26, 300, 30, 430},
      {1000, 1000, 500, 500, 650},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stationLevel);
    CityPlay play(Levels(c.stationLevel, c.busLevel));
    play.run->Frame();
    ASSERT_EQ(LiveCity().Station.StationCapacityCurrentVal(), c.stationCapacity);
    ASSERT_EQ(LiveCity().Bus.CapacityCurrentVal(), c.busCapacity);
    EXPECT_EQ(PoolSize(), c.pool);
    const auto [smallest, largest] = SmallestAndLargestPool();
    EXPECT_LE(largest - smallest, 1u);
  }
}

// A new station with a fast stream and slow buses: the station fills to the scene's 120 at most
// until its capacity is upgraded, then to the new capacity.
TEST(PassengerPool, UpgradesDuringPlayGrowThePoolAndTheStationFillsBeyondTheFirstPool) {
  CityPlay play(Levels(0, 0, 2000));
  play.Seconds(5);
  ASSERT_EQ(PoolSize(), 120);

  NewCityModel& city = LiveCity();
  city.Station.StationCapacityLevel = 295;
  UpgradesManager::instance->UpgradeStationCapacity();
  ASSERT_EQ(city.Station.StationCapacityCurrentVal(), 300);
  play.run->Frame();
  EXPECT_EQ(PoolSize(), 404);

  city.Bus.CapacityLevel = 95;
  UpgradesManager::instance->UpgradeBusCapacity();
  ASSERT_EQ(city.Bus.CapacityCurrentVal(), 100);
  play.run->Frame();
  EXPECT_EQ(PoolSize(), 450);

  std::size_t most = 0;
  for (int frame = 0; frame < 60 * 60; ++frame) {
    play.run->Frame();
    most = std::max(most, QueueManager::instance->pedsInStationList.size());
  }
  EXPECT_GT(most, 200u);
  EXPECT_LE(most, 300u);
  EXPECT_EQ(play.tally().StationOverfills, 0);
}

// Once grown, a busy minute at the top capacities makes no object: passengers come from the pool.
TEST(PassengerPool, AGrownPoolMakesNoObjectPerPassenger) {
  CityPlay play(Levels(1000, 1000, 100000));
  play.Seconds(30);
  const std::size_t objects = play.run->world().objectCount();
  const int spawned = play.tally().PassengersSpawned;
  play.Seconds(60);
  EXPECT_GT(play.tally().PassengersSpawned - spawned, 600);
  EXPECT_EQ(play.run->world().objectCount(), objects);
  EXPECT_EQ(PoolSize(), 650);
}

}  // namespace
}  // namespace omnibus::testing
