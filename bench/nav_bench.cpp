// Cost of the walking crowd in a town-sized scene, and what it allocates once running.
//
// Walking agents take a new destination as soon as they arrive (all walking is the worst case:
// in play most passengers stand waiting); standing ones never get one. Every agent has its speed
// written every frame as the game's walkers do. Heap allocations are counted through a replaced global operator new and through
// Detour's allocator hook, and reported per frame (counter "allocs_per_frame").

#include "AllocationCounter.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/random/Random.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>


namespace omnibus {
namespace {

constexpr double kFrame = 1.0 / 60;

/// 120 x 120 units of ground with a 4 x 4 block of 14 x 14 buildings, streets 16 wide between.
struct Town {
  World world;
  NavMeshSystem& nav = world.system<NavMeshSystem>();
  std::vector<Vector3> spots;  ///< Reachable points, drawn once.
  std::vector<NavAgent*> agents;
  std::vector<float> walkingSpeeds;  ///< One per agent.
  std::size_t nextSpot = 0;

  std::size_t walking;               ///< Agents [0, walking) walk; the rest stand.

  static NavMeshBuildSource Ground() {
    NavMeshBuildSource source;
    source.AddGround({{0, -0.5f, 0}, {120, 1, 120}});
    for (int i = 0; i < 4; ++i) {
      for (int j = 0; j < 4; ++j) {
        source.AddObstacle({{-45 + i * 30.0f, 3, -45 + j * 30.0f}, {14, 6, 14}, 10.0f * (i + j)});
      }
    }
    return source;
  }

  Town(int agentCount, int walkingCount) : walking(walkingCount) {
    bench::CountDetourAllocations(true);
    Random::InitState(7);
    NavMeshBuildSettings settings;
    settings.maxAgents = 256;
    nav.Build(Ground(), settings);
    while (spots.size() < 1024) {
      NavMeshHit hit;
      if (nav.SamplePosition({Random::Range(-58.0f, 58.0f), 0, Random::Range(-58.0f, 58.0f)}, hit, 1)) {
        spots.push_back(hit.position);
      }
    }
    for (int i = 0; i < agentCount; ++i) {
      GameObject& walker = world.CreateGameObject("Walker");
      walker.transform().SetPosition(NextSpot());
      NavAgent& agent = walker.AddComponent<NavAgent>();
      if (i < walkingCount) agent.SetDestination(NextSpot());
      agents.push_back(&agent);
      walkingSpeeds.push_back(Random::Range(2.5f, 4.0f));
    }
  }
  ~Town() { bench::CountDetourAllocations(false); }

  Vector3 NextSpot() { return spots[nextSpot++ % spots.size()]; }

  /// What the game's walkers do in their Update: rewrite the speed, re-target on arrival.
  void Steer() {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      NavAgent* agent = agents[i];
      agent->speed = walkingSpeeds[i];
      if (i >= walking) continue;
      const Vector3 v = agent->velocity();
      if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance &&
          (!agent->hasPath() || v.x * v.x + v.y * v.y + v.z * v.z <= 0.1f)) {
        agent->SetDestination(NextSpot());
      }
    }
  }

  void Warm() {
    for (int i = 0; i < 180; ++i) {
      Steer();
      world.Frame(kFrame);
    }
  }
};

/// What a scene load pays for its mesh.
void BM_NavBuild(benchmark::State& state) {
  World world;
  NavMeshSystem& nav = world.system<NavMeshSystem>();
  const NavMeshBuildSource source = Town::Ground();
  for (auto _ : state) nav.Build(source, {});
}
BENCHMARK(BM_NavBuild)->Unit(benchmark::kMillisecond);

void ReportAllocations(benchmark::State& state, long before) {
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}

/// The navigation step alone: the crowd update and the write-back of every agent.
/// Arguments: agents, of which walking.
void BM_NavFrameStep(benchmark::State& state) {
  Town town(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  town.Warm();
  const long before = bench::Allocations();
  for (auto _ : state) {
    town.Steer();
    town.nav.FrameStep();
  }
  ReportAllocations(state, before);
  state.counters["agents"] = town.nav.agentCount();
}
BENCHMARK(BM_NavFrameStep)
    ->Args({50, 50})
    ->Args({100, 100})
    ->Args({200, 200})
    ->Args({200, 50})
    ->Unit(benchmark::kMicrosecond);

/// A whole engine frame with the walkers in it.
void BM_NavWorldFrame(benchmark::State& state) {
  Town town(static_cast<int>(state.range(0)), static_cast<int>(state.range(0)));
  town.Warm();
  const long before = bench::Allocations();
  for (auto _ : state) {
    town.Steer();
    town.world.Frame(kFrame);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_NavWorldFrame)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace omnibus
