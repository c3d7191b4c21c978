#pragma once
// What the purchase buttons, the upgrades, the level handler and the quests ask of the game shell
// and the rewards (sounds, haptics, the level-up panel, the coins that fly after a payout). Those
// singletons register themselves here when they are created and clear their pointer when they go
// away; while a pointer is empty the call is skipped, the way a purchase works without a pulse on
// a device without haptics.

#include "state/model/CoinType.h"

namespace omnibus {

/// The interface sounds of this subsystem.
enum class ProgressionSound { ButtonClick, LevelUp, Unlock, Build };

class ProgressionSoundPlayer {
 public:
  virtual void PlaySound(ProgressionSound sound) = 0;

 protected:
  ~ProgressionSoundPlayer() = default;
};

class PurchasePulses {
 public:
  /// The pulse of a money purchase button.
  virtual void Selection() = 0;
  /// The pulse of a gem purchase button.
  virtual void Success() = 0;

 protected:
  ~PurchasePulses() = default;
};

class LevelUpPanel {
 public:
  /// Fills the level-up panel with the reward of the new level and opens it.
  virtual void ShowLevelUpPanel() = 0;

 protected:
  ~LevelUpPanel() = default;
};

/// The coins or gems that fly to their counter after a payout, drawn by the coin spawner; the
/// payer books the amount itself.
class CoinBurst {
 public:
  virtual void SpawnCoins(CoinType type, int count) = 0;

 protected:
  ~CoinBurst() = default;
};

struct ProgressionHooks {
  static inline ProgressionSoundPlayer* sounds = nullptr;
  static inline PurchasePulses* haptics = nullptr;
  static inline LevelUpPanel* levelUpPanel = nullptr;
  static inline CoinBurst* coinSpawner = nullptr;
};

}  // namespace omnibus
