/*
 * Earnings reach the level in stages: the economy core reports an amount, which is added up and
 * flagged, and the balance notification then turns the flag into a new goal for the bar. The frame
 * update moves the bar there, and only on arrival is the level-up button considered. Levelling up
 * clears the sum and the bar and fixes the next target from the current profit rate. The bar's
 * value is what is saved, and the start turns it back into money.
 */
#include "progression/levels/PlayerLevelHandler.h"

#include "platform/analytics/AnalyticsSinks.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progression/hooks/ProgressionHooks.h"
#include "rewards/ads/AdHandler.h"
#include "simulation/LiveCity.h"
#include "state/model/Rounding.h"

#include <algorithm>
#include <cmath>

namespace omnibus {
namespace {

const std::array<std::string, PlayerLevelHandler::kRanks> kEnglishRanks = {
    "Newbie Driver",   "Beginner Driver",     "Novice Driver",   "Rookie Driver",  "Intern Driver",
    "Skillful Driver", "Intermediate Driver", "Seasoned Driver", "Experienced Driver", "Advanced Driver",
    "Senior Driver",   "Professional Driver", "Elder Driver",    "Expert Driver",  "Leader Driver",
    "Master Driver",   "Admiral Driver",      "Mighty Driver",   "Epic Driver",    "Legendary Driver",
};

const std::array<std::string, PlayerLevelHandler::kRanks> kChineseRanks = {
    "菜鸟司机",   "初级司机",   "新手司机",   "新秀车手",   "实习司机",   "娴熟司机",   "中级司机",
    "中高级司机", "老司机",     "进阶级司机", "高级司机",   "专业级司机", "年长型司机", "专家级司机",
    "首领级司机", "大师级司机", "旗舰级司机", "非凡司机",   "史诗级司机", "传奇司机",
};

bool ChineseChosen() { return PlayerPrefs::GetString("Language") == "zh"; }

PlayerModel& Player() { return PersistData::LiveGameData().Player; }

/// One title per ten levels up to 199; the last one from there on.
int RankIndex(int level) {
  // Level 37 gives 3, "Rookie Driver"; levels 190 to 199 already give 19, the last title. A
  // negative level falls back to the first.
  if (level > 199) return PlayerLevelHandler::kRanks - 1;
  return std::max(0, FloorToInt(static_cast<float>(level) / 10.0f));
}

}  // namespace

void PlayerLevelHandler::Awake() {
  // A destroyed holder does not block the place, so a new handler can take over from it.
  if (instance != nullptr && !instance->IsDestroyed()) return;
  instance = this;
  GameHandler::levelProgress = this;
}

void PlayerLevelHandler::OnDestroy() {
  // An ignored duplicate must not unregister the live handler when it goes away.
  if (instance != this) return;
  instance = nullptr;
  if (GameHandler::levelProgress == this) GameHandler::levelProgress = nullptr;
}

void PlayerLevelHandler::OnEnable() {
  // Both callbacks capture this object, so the subscriptions are kept as members and dropped when
  // it is disabled.
  balanceChanged_ = Subscription(GameHandler::OnUpdateBalance, [this] { UpdateUI(); });
  dataLoaded_ = Subscription(PersistData::OnloadDataComplete, [this] { UpdateUI(); });
}

void PlayerLevelHandler::OnDisable() {
  balanceChanged_.Reset();
  dataLoaded_.Reset();
}

void PlayerLevelHandler::Start() {
  // The titles must be in place before getTargetToLevelUp(), which picks one from this list.
  RankList = ChineseChosen() ? kChineseRanks : kEnglishRanks;
  ShowLevelText();
  const float saved = Player().CurrentProgress;
  playerProgressBar->SetValue(saved);
  // At a profit of 10 a second the target is 900, so a saved bar of 0.4 becomes 360 earned.
  targetBalance = getTargetToLevelUp();
  // The saved bar is carried over as a share of the new level's target.
  amountEarned = std::min(targetBalance, targetBalance * saved);
  // A bar saved full gets its level-up button back here.
  CheckProgress();
  OnLevelChange.Raise();
}

void PlayerLevelHandler::Update() {
  if (!isProgressBarFilling) return;
  // At the default speed of 0.5 an empty bar needs two seconds of game time to fill. The step that
  // reaches the goal does not end the filling; the next Update does.
  if (playerProgressBar->value() < progressBarTarget) {
    playerProgressBar->SetValue(playerProgressBar->value() + Time::deltaTime() * playerBarFillSpeed);
  } else {
    isProgressBarFilling = false;
    CheckProgress();
  }
}

void PlayerLevelHandler::BalanceChangedPositively(double amount) {
  // The bar does not move yet: the flag waits for the next UpdateUI().
  amountEarned += amount;
  isChangePositive = true;
}

void PlayerLevelHandler::UpdateUI() {
  // Balance changes that brought no level earnings, such as spending, leave the bar alone.
  if (!isChangePositive) return;
  isChangePositive = false;
  isProgressBarFilling = true;
  // Earnings may pass the target: 1350 of 900 is 1.5, and the bar stops at 1.
  progressBarTarget = std::min(1.0f, static_cast<float>(amountEarned / targetBalance));
}

void PlayerLevelHandler::CheckProgress() {
  // The money decides, not the bar, which may still be short of its goal when this runs.
  if (static_cast<float>(amountEarned / targetBalance) >= 1) {
    LevelUpButton->SetActive(true);
  } else if (LevelUpButton->activeSelf()) {
    LevelUpButton->SetActive(false);
  }
  Player().CurrentProgress = playerProgressBar->value();
}

double PlayerLevelHandler::getTargetToLevelUp() {
  RankText->text = RankList[static_cast<std::size_t>(RankIndex(Player().Level))];
  // A profit of 20 a second asks for 1800. The result is stored by the callers, so later profit
  // upgrades do not move the target within a level.
  return LiveEconomy().ProfitPerSecond() * 60 * 1.5;
}

double PlayerLevelHandler::CalculateReward() const { return LiveEconomy().ProfitPerSecond() * 60 * 0.6; }

bool PlayerLevelHandler::IsLevelEnoughFor(int required) const { return Player().Level >= required; }

void PlayerLevelHandler::playerLevelUp() {
  LevelUpButton->SetActive(false);
  PlayerModel& player = Player();
  // The level rises before the target is taken, because getTargetToLevelUp() also writes the title
  // of the level it finds.
  player.Level = SaturatingAdd(player.Level, 1);
  targetBalance = getTargetToLevelUp();
  if (ProgressionHooks::sounds != nullptr) ProgressionHooks::sounds->PlaySound(ProgressionSound::LevelUp);
  if (ProgressionHooks::levelUpPanel != nullptr) ProgressionHooks::levelUpPanel->ShowLevelUpPanel();
  // Earnings beyond the target are dropped: every level starts from an empty bar.
  isProgressBarFilling = false;
  // The bar and the sum must both be zero before CheckProgress(), which saves the bar's value and
  // would show the button again for the old sum.
  playerProgressBar->SetValue(0);
  amountEarned = 0;
  CheckProgress();
  ShowLevelText();
  // Listeners run once the level, title, target and bar all belong to the new level.
  OnLevelChange.Raise();
  // Reported only where the advert flow (which starts the analytics) runs, in the worldwide edition.
  if (AdHandler::instance != nullptr && AdHandler::CurrentVersion() == AdHandler::PublishVersion::Global) {
    Analytics::AttributionEvent(MilestoneToken(player.Level));
    Analytics::LogEvent("PlayerLeveledUp", "ToLevel", player.Level);
  }
}

void PlayerLevelHandler::ShowLevelText() {
  PlayerLevelText->text = (ChineseChosen() ? "等级 " : "Level ") + std::to_string(Player().Level);
}

const std::string& PlayerLevelHandler::MilestoneToken(int level) const {
  static const std::string kNone;
  // Level 6, for example, gets the empty string, which is static so that the returned reference
  // stays valid.
  switch (level) {
    case 2: return level2Token;
    case 3: return level3Token;
    case 4: return level4Token;
    case 5: return level5Token;
    case 10: return level10Token;
    default: return kNone;
  }
}

}  // namespace omnibus
