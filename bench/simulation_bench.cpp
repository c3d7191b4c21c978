// The station simulation in a whole city: the cost of one frame with every pool in play, the
// fast-forward of a new game's first 30 minutes, and the heap allocations of a running frame.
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
#include "simulation/bus/BusManager.h"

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
