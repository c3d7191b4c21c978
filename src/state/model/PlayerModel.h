#pragma once

namespace omnibus {

/// The player's level and the level bar.
struct PlayerModel {
  int Level = 0;                       ///< Player level. [Limit: >= 1 once built from the tuning]
  float CurrentProgress = 0;           ///< Level bar, 0 ... 1.
  double CurrentLevelTarget = 0;       ///< Set by the tuning; no computation reads it.
  bool IsTutorialCompleted = false;
  float GlobalProfitMultiplier = 0;    ///< Changed only by the economy core's multiplier calls; no formula reads it.
  float GlobalSpeedMultiplier = 0;     ///< Set by the tuning; no computation reads it.
  double BaseLevelReward = 0;          ///< Set by the tuning; no computation reads it.
  float LevelRewardMultiplier = 0;     ///< Set by the tuning; no computation reads it.
};

}  // namespace omnibus
