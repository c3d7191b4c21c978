#pragma once
// What the purchase buttons, the upgrades and the level handler ask of the game shell (sounds,
// haptics, the level-up panel). The shell's singletons register themselves here when they are
// created and clear their pointer when they go away; while a pointer is empty the call is
// skipped, the way a purchase works without a pulse on a device without haptics.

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

struct ProgressionHooks {
  static inline ProgressionSoundPlayer* sounds = nullptr;
  static inline PurchasePulses* haptics = nullptr;
  static inline LevelUpPanel* levelUpPanel = nullptr;
};

}  // namespace omnibus
