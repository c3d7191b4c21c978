#pragma once
// Turns earnings into player levels. Every positive balance change that counts toward the level
// fills the level bar; once the money earned in this level reaches its target (90 seconds of the
// profit rate when the level began) the level-up button shows, and tapping it raises the level,
// opens the level-up reward panel (36 seconds of the profit rate), empties the bar and sets the
// next target. The level itself changes no price or profit: it names the driver title, gates
// level-dependent purchase buttons and is reported to analytics.

#include "platform/core/Behaviour.h"
#include "platform/events/Notification.h"
#include "platform/events/Subscription.h"
#include "state/economy/GameHandler.h"

#include <array>
#include <string>

namespace omnibus {

class GameObject;
class Slider;
class Text;

/// The first live object registers itself as `instance` and as the economy core's level
/// progress; a later one is left in place but ignored. Needs the economy core and the persistence
/// singleton once it starts.
class PlayerLevelHandler : public Behaviour, public LevelProgressListener {
 public:
  static constexpr int kRanks = 20;
  /// Raised when the handler starts and after every level-up.
  static inline Notification OnLevelChange;
  static inline PlayerLevelHandler* instance = nullptr;

  Text* PlayerLevelText = nullptr;     ///< "Level " or "等级 " and the level.
  Slider* playerProgressBar = nullptr; ///< The level bar, 0 to 1.
  GameObject* LevelUpButton = nullptr; ///< Shown when the level is earned; bound to playerLevelUp.
  Text* RankText = nullptr;            ///< The driver title of the level.
  float playerBarFillSpeed = 0.5f;     ///< Bar units a second of game time. [Limit: > 0]
  float progressBarTarget = 0;         ///< What the bar fills towards. [Limit: 0 to 1]
  double targetBalance = 0;            ///< Money to earn in this level.
  double amountEarned = 0;             ///< Money earned in this level (beyond the target too).
  bool isChangePositive = false;       ///< Level earnings arrived since the bar last moved.
  bool isProgressBarFilling = false;   ///< The bar is moving.
  /// The driver titles, one per ten levels, in the language of the start.
  std::array<std::string, kRanks> RankList;

  /// Attribution tokens of the level milestones, filled by the scene from the configuration;
  /// every other level sends an empty token.
  std::string level2Token;
  std::string level3Token;
  std::string level4Token;
  std::string level5Token;
  std::string level10Token;

  /// Money that counts toward the level, before the balance grows.
  void BalanceChangedPositively(double amount) override;
  /// Sets the bar moving towards the money earned, when some arrived.
  void UpdateUI();
  /// The level-up, bound to LevelUpButton.
  void playerLevelUp();
  /// The level-up reward: 36 seconds of the profit rate now. Money.
  double CalculateReward() const;
  /// The target of a level: 90 seconds of the profit rate now. Also writes the title into RankText.
  double getTargetToLevelUp();
  bool IsLevelEnoughFor(int required) const;
  /// Shows LevelUpButton once the target is earned (hides it otherwise) and keeps the bar's
  /// value as the saved progress.
  void CheckProgress();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ShowLevelText();
  const std::string& MilestoneToken(int level) const;

  Subscription balanceChanged_;
  Subscription dataLoaded_;
};

}  // namespace omnibus
