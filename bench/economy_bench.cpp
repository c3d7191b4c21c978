// Cost of the derived values, which are recomputed on every read by design.

#include "platform/core/World.h"
#include "state/economy/GameHandler.h"
#include "state/persistence/PersistData.h"
#include "state/tuning/DefaultGameData.h"

#include <benchmark/benchmark.h>

namespace omnibus {
namespace {

// Member order matters: the world is built first because both component references are initialised
// from it, and they stay valid only as long as this struct lives.
struct Game {
  World world;
  PersistData& persist = world.CreateGameObject("PersistData").AddComponent<PersistData>();
  GameHandler& economy = world.CreateGameObject("GameHandler").AddComponent<GameHandler>();
  Game() {
    // Replaces the whole data tree, so the city reference is taken only afterwards.
    persist.GameData = CreateDefaultGameData();
    NewCityModel& city = persist.GameData.Cities[0];
    // Fixed levels give each run the same inputs; the upgrade lines not set here, such as
    // People.SpeedLevel, keep their new-game values.
    city.Bus.TicketLevel = 120;
    city.Bus.SpeedLevel = 60;
    city.Bus.CapacityLevel = 80;
    city.Station.StationBuildingType = 4;
    city.People.DensityLevel = 300;
  }
};

// Setup stays outside the timed loop, and DoNotOptimize keeps the otherwise unused result from
// being dropped along with its computation.
void BM_TicketCurrentProfit(benchmark::State& state) {
  Game game;
  const NewBusModel& bus = game.persist.GameData.Cities[0].Bus;
  for (auto _ : state) benchmark::DoNotOptimize(bus.TicketCurrentProfit());
}
BENCHMARK(BM_TicketCurrentProfit);

void BM_BusCapacityCurrentVal(benchmark::State& state) {
  Game game;
  const NewBusModel& bus = game.persist.GameData.Cities[0].Bus;
  for (auto _ : state) benchmark::DoNotOptimize(bus.CapacityCurrentVal());
}
BENCHMARK(BM_BusCapacityCurrentVal);

void BM_DensityCurrentVal(benchmark::State& state) {
  Game game;
  const NewPeopleModel& people = game.persist.GameData.Cities[0].People;
  for (auto _ : state) benchmark::DoNotOptimize(people.DensityCurrentVal());
}
BENCHMARK(BM_DensityCurrentVal);

// One iteration covers seven prices, so divide the reported time by seven for a rough cost per
// price.
void BM_AllUpgradePrices(benchmark::State& state) {
  Game game;
  const NewCityModel& city = game.persist.GameData.Cities[0];
  for (auto _ : state) {
    // Summing makes each price count towards the one value kept.
    benchmark::DoNotOptimize(city.Bus.TicketNextCost() + city.Bus.SpeedNextCost() + city.Bus.CapacityNextCost() +
                             city.Station.StationCapacityNextCost() + city.Station.QueueCapacityNextCost() +
                             city.People.DensityNextCost() + city.People.SpeedNextCost());
  }
}
BENCHMARK(BM_AllUpgradePrices);

// Reads through the component; no frame is run, so the world's update is not in the figure.
void BM_ProfitPerSecond(benchmark::State& state) {
  Game game;
  for (auto _ : state) benchmark::DoNotOptimize(game.economy.ProfitPerSecond());
}
BENCHMARK(BM_ProfitPerSecond);

// Needs no Game; the time includes destroying each temporary tree.
void BM_CreateDefaultGameData(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CreateDefaultGameData());
}
BENCHMARK(BM_CreateDefaultGameData);

}  // namespace
}  // namespace omnibus
