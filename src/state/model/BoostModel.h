#pragma once

namespace omnibus {

/// Boost timers; one boost for the whole game, whatever city is played.
struct BoostModel {
  float ProfitBoostDuration = 0;  ///< Seconds of double profit left; 0 or less means no boost.
  float FreeRewardTimer = 0;      ///< Seconds.
  int FreeRewardProgress = 0;

  /// 2 while any profit boost time is left, even a fraction of a second; else 1.
  int ProfitBoostMultiplier() const { return ProfitBoostDuration > 0 ? 2 : 1; }
};

}  // namespace omnibus
