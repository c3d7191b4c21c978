#pragma once

#include "platform/core/Behaviour.h"
#include "platform/events/Notification.h"

#include <array>
#include <cstddef>

namespace omnibus {

struct NewCityModel;

/// Receives the money that counts toward the player's level; the player-level handler
/// registers itself as GameHandler::levelProgress.
class LevelProgressListener {
 public:
  /// Called with a positive amount before the balance grows, so the balance still has its old value.
  virtual void BalanceChangedPositively(double amount) = 0;

 protected:
  ~LevelProgressListener() = default;
};

/// The economy core: the one owner of the live money balance and gem count, the income rate of
/// the city being played and the running frame-rate average.
/// The first live object registers itself as `instance`; a later one is left in place but ignored.
class GameHandler : public Behaviour {
 public:
  static inline GameHandler* instance = nullptr;

  /// Raised on every change of money or gems, and once when the object starts.
  static inline Notification OnUpdateBalance;
  static inline Notification OnUpdateGlobalProfitMultiplier;

  /// Where positive earnings that count toward the level bar go; none when null.
  static inline LevelProgressListener* levelProgress = nullptr;

  /// Frames per second over the last 10 frames of real time; 0 until a frame was measured.
  static inline float AvgFPS = 0;

  double CurrentBalance = 0;  ///< Money. [Limit: >= 0 after every operation here]
  int CurrentGemBalance = 0;  ///< Gems. [Limit: >= 0 after every operation here]

  /// Pays money in (positive) or takes it out (negative); the balance never drops below 0.
  /// A positive amount with effectLevelProgress also feeds the level bar, first.
  void AddToBalance(double amount, bool effectLevelProgress);
  void AddGemToBalance(int amount);
  void SetBalance(double amount);
  void SetGemBalance(int amount);
  bool CanBuy(double amount) const { return amount <= CurrentBalance; }
  bool CanBuyWithGems(int amount) const { return CurrentGemBalance >= amount; }

  /// Steady-state income per second of the city being played: one bus cycle of 75 / speed
  /// seconds carries the fewest of station capacity, bus capacity and the passengers arriving in
  /// that time. Includes the profit boost and the station grade; no time-scale speed-up.
  double ProfitPerSecond() const;
  /// The same income of `city`'s record as if it were the city being played (its own station
  /// grade scales the bus seats), so a copy of the record can be priced one purchase ahead.
  /// Needs the live game-state tree for the profit boost. Money per second.
  static double ProfitPerSecondOf(const NewCityModel& city);

  void AddGlobalProfitMultiplier(float multiplier);
  void MultiplyGlobalProfitMultiplier(float multiplier);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static constexpr std::size_t kFpsWindow = 10;
  std::array<float, kFpsWindow> fpsValues{};  ///< Real frame times in seconds, a ring.
  std::size_t fpsOldest = 0;                  ///< Index of the oldest time in the ring.
  std::size_t fpsCount = 0;                   ///< Times held. [Limit: <= kFpsWindow]
};

}  // namespace omnibus
