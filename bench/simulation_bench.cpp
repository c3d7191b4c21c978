// The station simulation in a whole city: the cost of one frame with every pool in play, the
// same at the top of every line beside the crowd update's own cost, the fast-forward of a new
// game's first 30 minutes, and the heap allocations of a running frame.
//
// Heap allocations are counted through a replaced global operator new and Detour's allocator
// hook; the first few call sites that allocate inside a measured frame are printed to stderr.

#include "AllocationCounter.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/storage/DataFolder.h"
#include "platform/log/Log.h"
#include "scenes/CityRun.h"
#include "scenes/CityScene.h"
#include "simulation/LiveCity.h"
#include "simulation/bus/BusManager.h"
#include "simulation/crowd/CrowdManager.h"
#include "simulation/crowd/PassengerPool.h"
#include "simulation/crowd/PeopleSpawner.h"
#include "simulation/queue/QueueManager.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <thread>
#include <vector>


namespace omnibus {
namespace {

/// A city run in a data folder of its own, removed afterwards.
struct BenchCity {
  std::filesystem::path folder;
  std::unique_ptr<CityRun> run;

  explicit BenchCity(const CityRunSettings& settings) {
    std::string pattern = (std::filesystem::temp_directory_path() / "omnibus-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create " + pattern);
    folder = pattern;
    DataFolder::SetOverride(folder);
    Log::SetMinimumLevel(LogLevel::Error);
    bench::CountDetourAllocations(true);
    run = std::make_unique<CityRun>(settings);
  }
  ~BenchCity() {
    run.reset();
    bench::CountDetourAllocations(false);
    DataFolder::SetOverride({});
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  }
  void Seconds(double seconds) { run->Frames(static_cast<long long>(seconds * 60)); }
};

/// A busy city: passengers arrive faster than the buses carry them away, so every pool passenger
/// is out walking or waiting, with the traffic and the pedestrians; then every bus is sent onto
/// the road at once.
CityRunSettings Busy() {
  CityRunSettings settings;
  settings.seed = 21;
  settings.adjust = [](NewGameDataModel& data) {
    NewCityModel& city = data.ActiveCity();
    city.People.DensityLevel = 150;
    city.People.SpeedLevel = 40;
    city.Bus.SpeedLevel = 80;
  };
  return settings;
}

void EveryBusOnTheRoad() {
  for (GameObject* bus : BusManager::instance->BusPool) bus->SetActive(true);
  BusManager::instance->GoldenBus->SetActive(true);
}

void BM_CityFrameWithEveryPoolInPlay(benchmark::State& state) {
  BenchCity city(Busy());
  city.Seconds(40);
  EveryBusOnTheRoad();
  std::vector<double> costs;
  costs.reserve(1 << 16);
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    city.run->Frame();
    costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(costs.begin(), costs.end());
  double sum = 0;
  for (double c : costs) sum += c;
  state.counters["mean_us"] = sum / static_cast<double>(costs.size());
  state.counters["p99_us"] = costs[costs.size() * 99 / 100];
  state.counters["walkers"] = city.run->world().system<NavMeshSystem>().agentCount();
}
BENCHMARK(BM_CityFrameWithEveryPoolInPlay)->Iterations(1200)->Unit(benchmark::kMicrosecond);

/// The busiest city with every line at its top value: station and bus capacity 500, 2000
/// passengers a minute, the fastest buses and walkers; rush hour and the golden bus at the start.
CityRunSettings AtTheCaps() {
  CityRunSettings settings;
  settings.city = 8;
  settings.seed = 21;
  settings.rushHour = true;
  settings.goldenBus = true;
  settings.adjust = [](NewGameDataModel& data) {
    NewCityModel& city = data.ActiveCity();
    city.Station.StationCapacityLevel = 1000;
    city.Bus.CapacityLevel = 1000;
    city.People.DensityLevel = 100000;
    city.People.SpeedLevel = 1000;
    city.Bus.SpeedLevel = 1000;
  };
  return settings;
}

/// Two minutes of play at the caps after a minute to fill the station: the frame's cost beside
/// the crowd update's own in the same frames, the fast-forward, and the income measured over
/// those two minutes against the economy's formula. Argument: 1 lets the passenger pools grow
/// with the capacities, 0 keeps the scene's own pools, for the figures before and after.
void BM_CityAtTheCaps(benchmark::State& state) {
  for (auto _ : state) {
    BenchCity city(AtTheCaps());
    if (state.range(0) == 0) CrowdManager::instance->gameObject().GetComponent<PassengerPool>()->SetEnabled(false);
    city.Seconds(60);
    const StationTally& tally = city.run->tally();
    const double ticketsBefore = tally.TicketsSum;
    const int servedBefore = tally.PassengersServed;
    const int spawnedBefore = tally.PassengersSpawned;
    const double clockBefore = city.run->world().clock().time();
    const std::size_t objectsBefore = city.run->world().objectCount();
    std::vector<double> costs;
    std::vector<double> crowd;
    costs.reserve(7200);
    crowd.reserve(7200);
    int mostWalkers = 0;
    std::size_t mostInStation = 0;
    const NavMeshSystem& nav = city.run->world().system<NavMeshSystem>();
    for (int frame = 0; frame < 7200; ++frame) {
      const auto start = std::chrono::steady_clock::now();
      city.run->Frame();
      costs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
      crowd.push_back(nav.lastCrowdUpdateMicros());
      mostWalkers = std::max(mostWalkers, nav.agentCount());
      mostInStation = std::max(mostInStation, QueueManager::instance->pedsInStationList.size());
    }
    const double gameSeconds = city.run->world().clock().time() - clockBefore;
    double wall = 0;
    for (double c : costs) wall += c;
    const auto mean = [](const std::vector<double>& v) {
      double sum = 0;
      for (double x : v) sum += x;
      return sum / static_cast<double>(v.size());
    };
    const auto p99 = [](std::vector<double> v) {
      std::sort(v.begin(), v.end());
      return v[v.size() * 99 / 100];
    };
    const CityRunReport report = city.run->Report();
    state.counters["frame_mean_us"] = mean(costs);
    state.counters["frame_p99_us"] = p99(costs);
    state.counters["crowd_mean_us"] = mean(crowd);
    state.counters["crowd_p99_us"] = p99(crowd);
    state.counters["frame_over_crowd"] = mean(costs) / mean(crowd);
    state.counters["x_real_time"] = gameSeconds / (wall / 1e6);
    state.counters["walkers_most"] = mostWalkers;
    state.counters["in_station_most"] = static_cast<double>(mostInStation);
    int pool = 0;
    for (const PeopleSpawner* spawner : CrowdManager::instance->Spawners) pool += static_cast<int>(spawner->peoplePool.size());
    state.counters["pool"] = pool;
    state.counters["objects_made"] = static_cast<double>(city.run->world().objectCount() - objectsBefore);
    state.counters["spawned_per_min"] = (tally.PassengersSpawned - spawnedBefore) / gameSeconds * 60;
    state.counters["served_per_min"] = (tally.PassengersServed - servedBefore) / gameSeconds * 60;
    state.counters["income_measured_per_min"] = (tally.TicketsSum - ticketsBefore) / gameSeconds * 60;
    state.counters["income_formula_per_min"] = report.IncomePerMinuteFormula;
    state.counters["ticket"] = LiveCity().Bus.TicketCurrentProfit();
  }
}
BENCHMARK(BM_CityAtTheCaps)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FastForwardNewGame30Minutes(benchmark::State& state) {
  for (auto _ : state) {
    BenchCity city(CityRunSettings{});
    const auto start = std::chrono::steady_clock::now();
    city.Seconds(1800);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const CityRunReport report = city.run->Report();
    state.counters["x_real_time"] = report.GameSeconds / wall;
    state.counters["served"] = report.PassengersServed;
    state.counters["frame_mean_us"] = report.FrameCostMeanUs;
    state.counters["trigger_pairs"] = static_cast<double>(city.run->world().system<PhysicsSystem>().overlapCount());
    state.counters["walkers"] = city.run->world().system<NavMeshSystem>().agentCount();
  }
}
BENCHMARK(BM_FastForwardNewGame30Minutes)->Iterations(1)->Unit(benchmark::kMillisecond);

/// The counters of a run of `seconds`, frames back to back or paced to the wall clock.
CityRunReport Played(double seconds, bool paced) {
  BenchCity city(Busy());
  auto due = std::chrono::steady_clock::now();
  for (long long i = 0; i < static_cast<long long>(seconds * 60); ++i) {
    city.run->Frame();
    if (paced) {
      due += std::chrono::microseconds(16667);
      std::this_thread::sleep_until(due);
    }
  }
  return city.run->Report();
}

bool SameCounters(const CityRunReport& a, const CityRunReport& b) {
  return a.GameSeconds == b.GameSeconds && a.PassengersSpawned == b.PassengersSpawned &&
         a.PassengersEnteredStation == b.PassengersEnteredStation && a.PassengersServed == b.PassengersServed &&
         a.BusesDispatched == b.BusesDispatched && a.TicketsPaid == b.TicketsPaid && a.TicketsSum == b.TicketsSum &&
         a.Balance == b.Balance && a.PeakActiveAgents == b.PeakActiveAgents;
}

void BM_FastForwardMatchesRealSpeed(benchmark::State& state) {
  for (auto _ : state) {
    const CityRunReport fast = Played(30, false);
    const CityRunReport paced = Played(30, true);
    state.counters["identical"] = SameCounters(fast, paced) ? 1 : 0;
    state.counters["served"] = fast.PassengersServed;
  }
}
BENCHMARK(BM_FastForwardMatchesRealSpeed)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_AllocationsPerRunningFrame(benchmark::State& state) {
  BenchCity city(Busy());
  city.Seconds(40);
  long frames = 0;
  long withAllocations = 0;
  const long before = bench::Allocations();
  bench::TraceAllocations(true);
  for (auto _ : state) {
    const long start = bench::Allocations();
    city.run->Frame();
    ++frames;
    if (bench::Allocations() != start) ++withAllocations;
  }
  bench::TraceAllocations(false);
  bench::PrintAllocationSites();
  state.counters["allocs_per_frame"] = static_cast<double>(bench::Allocations() - before) / static_cast<double>(frames);
  state.counters["frames_allocating"] = static_cast<double>(withAllocations);
}
BENCHMARK(BM_AllocationsPerRunningFrame)->Iterations(1200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace omnibus
