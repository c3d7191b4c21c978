#pragma once
// The panel's answer to a claimed day: its money (which counts toward the level, with a burst of
// coins) or its gems (whole ones, a gem icon flying for each), the success pulse and the sound
// of coins.

#include "platform/core/Behaviour.h"
#include "platform/events/Subscription.h"

#include <cstdint>

namespace omnibus {

class DailyRewards;

/// Listens to `calendar`'s claims while enabled. Needs the economy core when a day is paid.
class ClaimDailyReward : public Behaviour {
 public:
  /// Coins flown by a money day.
  static constexpr int kRewardCoins = 25;

  DailyRewards* calendar = nullptr;  ///< Configured; must outlive this component.

  /// Pays day `day` of the calendar's week; a day the week does not have pays nothing.
  void Pay(std::int32_t day);

  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription claimed_;
};

}  // namespace omnibus
