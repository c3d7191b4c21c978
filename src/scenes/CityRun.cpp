/*
 * Runs a city frame by frame with a fixed time step and adds up what each frame cost. The
 * constructor first sets state shared by the whole process (clock, random generator, screen size,
 * average frame rate), then loads the scene, adjusts the game data and starts the tally. Frame
 * advances the world, updates the sums and peaks, and afterwards handles the two timed settings,
 * speed boost and rush hour. Report derives means, rates and the percentile from those sums
 * without changing them, so it can be called in the middle of a run.
 */
#include "scenes/CityRun.h"

#include "platform/camera/Screen.h"
#include "platform/clock/LocalClock.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "scenes/CityLooks.h"
#include "scenes/GameScenes.h"
#include "simulation/LiveCity.h"
#include "simulation/bus/BusManager.h"
#include "simulation/crowd/CrowdManager.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <string>

namespace omnibus {
namespace {

constexpr std::size_t kCostBuckets = 20000;  ///< Microseconds of frame cost told apart.

}  // namespace

CityRun::CityRun(const CityRunSettings& settings) {
  // Checked before any shared state is touched, so a refused city leaves clock, random generator
  // and screen as they were.
  if (settings.city < 0 || static_cast<std::size_t>(settings.city) >= kCityCount) {
    throw std::out_of_range("city " + std::to_string(settings.city) + " is not a city from 0 to " +
                            std::to_string(kCityCount - 1));
  }
  LocalClock::SetFixed(DateTime::FromCivil(2026, 1, 1, 12, 0, 0, 0, DateTimeKind::Local));
  Random::InitState(settings.seed);
  Screen::SetSize(540, 960);
  // The frame-rate average outlives Worlds; a run starts unmeasured, as the game does.
  GameHandler::AvgFPS = 0;

  world_ = std::make_unique<World>();
  UseGameBuildList();
  // City scenes start at build index 1: city 0 is scene 1 and city 8 is scene 9.
  SceneManager::LoadScene(settings.city + 1);
  NewGameDataModel& data = PersistData::LiveGameData();
  data.ActiveCityIndex = settings.city;
  if (settings.adjust) settings.adjust(data);
  // Read after `adjust`, so money granted there belongs to the starting balance and not to the
  // run's income.
  startBalance_ = LiveEconomy().CurrentBalance;
  tally_.Begin();

  if (settings.goldenBus && BusManager::instance != nullptr) BusManager::instance->isGoldenBusInQueue = true;
  if (settings.speedBoost) {
    Time::SetTimeScale(kSpeedBoostScale);
    speedBoostActive_ = true;
  }
  rushHourPending_ = settings.rushHour;
  costBuckets_.assign(kCostBuckets, 0);
}

CityRun::~CityRun() {
  // The scene's teardown is not play: its passengers switching off must not count.
  tally_.End();
  world_.reset();
  // Released only after the World is gone, so teardown still sees the fixed time.
  LocalClock::SetFixed(std::nullopt);
}

World& CityRun::world() { return *world_; }

void CityRun::Frame() {
  const auto start = std::chrono::steady_clock::now();
  world_->Frame(kFrame);
  const auto end = std::chrono::steady_clock::now();
  const double costUs = std::chrono::duration<double, std::micro>(end - start).count();
  costSumUs_ += costUs;
  costMaxUs_ = std::max(costMaxUs_, costUs);
  // The cast drops the fraction: 1234.7 us counts in bucket 1234. The min keeps slow frames inside
  // the vector, so 25000 us lands in bucket 19999.
  ++costBuckets_[std::min(static_cast<std::size_t>(costUs), kCostBuckets - 1)];
  ++frames_;
  const NavMeshSystem& nav = world_->system<NavMeshSystem>();
  crowdSumUs_ += nav.lastCrowdUpdateMicros();
  peakAgents_ = std::max(peakAgents_, nav.agentCount());

  // Measured in real time, which the time scale does not stretch: 60 s are about 3600 frames. This
  // check and the next come after the second clock reading, so they do not add to the frame's
  // cost.
  if (speedBoostActive_ && world_->clock().RealReached(kSpeedBoostSeconds)) {
    Time::SetTimeScale(1);
    speedBoostActive_ = false;
  }
  // Spawns are dropped until the frame rate has been measured, so rush hour waits for that.
  if (rushHourPending_ && CrowdManager::instance != nullptr) {
    CrowdManager::instance->StartRushHour();
    rushHourPending_ = false;
  }
}

void CityRun::Frames(long long count) {
  for (long long i = 0; i < count; ++i) Frame();
}

CityRunReport CityRun::Report() const {
  CityRunReport report;
  report.GameSeconds = world_->clock().time();
  report.PassengersSpawned = tally_.PassengersSpawned;
  report.PassengersEnteredStation = tally_.PassengersEnteredStation;
  report.PassengersServed = tally_.PassengersServed;
  report.BusesDispatched = tally_.BusesDispatched;
  report.GoldenBuses = tally_.GoldenBuses;
  report.TicketsPaid = tally_.TicketsPaid;
  report.TicketsSum = tally_.TicketsSum;
  report.Balance = LiveEconomy().CurrentBalance;
  if (report.GameSeconds > 0) report.IncomePerMinuteMeasured = report.TicketsSum / report.GameSeconds * 60;
  report.IncomePerMinuteFormula = LiveEconomy().ProfitPerSecond() * 60;
  if (frames_ > 0) {
    report.FrameCostMeanUs = costSumUs_ / static_cast<double>(frames_);
    report.CrowdUpdateMeanUs = crowdSumUs_ / static_cast<double>(frames_);
    // The first bucket by which 99 in 100 frames are counted.
    const long long within = (frames_ * 99 + 99) / 100;
    // `within` is 99 percent of the frames rounded up: 150 frames need 149 and a single frame
    // needs 1, so the loop never stops at an empty count.
    long long counted = 0;
    for (std::size_t us = 0; us < costBuckets_.size(); ++us) {
      counted += costBuckets_[us];
      if (counted >= within) {
        // Bucket 1234 holds costs from 1234 up to just under 1235, so its upper edge is reported.
        // The last bucket reports 20000 however slow its frames were.
        report.FrameCostP99Us = static_cast<double>(us + 1);
        break;
      }
    }
  }
  // The cost sum is in microseconds: 120 game seconds computed in 3,000,000 us give 40.
  if (costSumUs_ > 0) report.GameSecondsPerWallSecond = report.GameSeconds / (costSumUs_ / 1e6);
  report.FrameCostMaxUs = costMaxUs_;
  report.PeakActiveAgents = peakAgents_;
  return report;
}

}  // namespace omnibus
