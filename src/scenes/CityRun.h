#pragma once
// A city played without a window: its scene built from the game's build list, then frames of
// 1/60 s of real time back to back, as fast as the machine allows. The wall clock is stopped at
// a fixed moment, so a new game starts with no time away to settle, and the shared random
// generator is seeded: the same settings give the same run (bar the frame costs).
//
// The caller points the data folder at a folder the run may write its saves to.

#include "scenes/StationTally.h"
#include "state/model/NewGameDataModel.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace omnibus {

class World;

struct CityRunSettings {
  int city = 0;                ///< Played and made the active city. [Limit: 0 to 8]
  std::uint32_t seed = 1;
  bool speedBoost = false;     ///< The speed boost at start: time scale 2 for 60 real seconds.
  bool rushHour = false;       ///< Rush hour at start (after the first frame has been measured).
  bool goldenBus = false;      ///< The golden bus queued at start: the first dispatch sends it.
  /// Changes to the game state, applied after the load and before the first frame.
  std::function<void(NewGameDataModel&)> adjust;
};

/// What a run measured. Money in the game's units; times as named.
struct CityRunReport {
  double GameSeconds = 0;
  int PassengersSpawned = 0;
  int PassengersEnteredStation = 0;
  int PassengersServed = 0;
  int BusesDispatched = 0;
  int GoldenBuses = 0;
  int TicketsPaid = 0;
  double TicketsSum = 0;
  double Balance = 0;
  double IncomePerMinuteMeasured = 0;  ///< TicketsSum per minute of game time over the whole run.
  double IncomePerMinuteFormula = 0;   ///< The economy core's income rate at the end, per minute.
  double FrameCostMeanUs = 0;          ///< Wall time of one frame, microseconds.
  double FrameCostP99Us = 0;           ///< 99 frames in 100 cost no more; to the microsecond, up to 20 ms.
  double FrameCostMaxUs = 0;
  /// The navigation crowd's own update within those frames, microseconds: what the walkers cost
  /// at the least.
  double CrowdUpdateMeanUs = 0;
  double GameSecondsPerWallSecond = 0;  ///< Game time over the frames' wall time: the fast-forward.
  int PeakActiveAgents = 0;            ///< Most walkers on the navigation mesh after a frame.
};

class CityRun {
 public:
  static constexpr double kFrame = 1.0 / 60;          ///< Real seconds per frame.
  static constexpr float kSpeedBoostScale = 2;
  static constexpr double kSpeedBoostSeconds = 60;    ///< Real seconds.

  /// Builds the city (throws std::out_of_range for a city not in the build list, and whatever
  /// `adjust` throws). Needs that no other World exists.
  explicit CityRun(const CityRunSettings& settings);
  ~CityRun();
  CityRun(const CityRun&) = delete;
  CityRun& operator=(const CityRun&) = delete;

  /// One frame of kFrame real seconds, timed.
  void Frame();
  void Frames(long long count);

  World& world();
  const StationTally& tally() const { return tally_; }
  long long frames() const { return frames_; }
  double startBalance() const { return startBalance_; }
  CityRunReport Report() const;

 private:
  std::unique_ptr<World> world_;
  StationTally tally_;
  bool rushHourPending_ = false;
  bool speedBoostActive_ = false;
  long long frames_ = 0;
  double startBalance_ = 0;
  double costSumUs_ = 0;
  double costMaxUs_ = 0;
  double crowdSumUs_ = 0;
  /// Frames by cost, one bucket a microsecond, the last for all dearer ones; made once, so a
  /// frame allocates nothing for it.
  std::vector<long long> costBuckets_;
  int peakAgents_ = 0;
};

}  // namespace omnibus
