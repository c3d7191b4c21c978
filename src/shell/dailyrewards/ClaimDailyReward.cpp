/*
 * Pays a claimed day into the economy, then gives the player the icons, pulse and sound and asks
 * for notification permission. The calendar sets claimedDay before it raises the event, and the
 * handler reads the day from there.
 */
#include "shell/dailyrewards/ClaimDailyReward.h"

#include "progression/hooks/ProgressionHooks.h"
#include "shell/dailyrewards/DailyRewards.h"
#include "shell/notifications/NotificationHandler.h"
#include "shell/sound/UI_SoundManager.h"
#include "shell/sound/VibrationManager.h"
#include "simulation/LiveCity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace omnibus {

void ClaimDailyReward::OnEnable() {
  claimed_ = Subscription(calendar->onClaimPrize, [this] { Pay(calendar->claimedDay); });
}

void ClaimDailyReward::OnDisable() { claimed_.Reset(); }

void ClaimDailyReward::Pay(std::int32_t day) {
  // Days count from 1 and the list from 0: in a week of seven, day 7 reads index 6 and day 8 pays
  // nothing.
  if (day < 1 || static_cast<std::size_t>(day) > calendar->rewards.size()) return;
  const DailyRewards::Reward& reward = calendar->rewards[static_cast<std::size_t>(day - 1)];
  CoinBurst* coins = ProgressionHooks::coinSpawner;
  if (reward.unit == CoinType::Coin) {
    LiveEconomy().AddToBalance(reward.reward, true);
    if (coins != nullptr) coins->SpawnCoins(CoinType::Coin, kRewardCoins);
  } else {
    constexpr double kMost = std::numeric_limits<int>::max();
    // Converting a NaN or an out-of-range double to int is undefined, so this is settled before
    // the cast: 2.9 pays 2 gems, 1e12 pays 2147483647 and NaN pays none.
    const int gems = std::isnan(reward.reward) ? 0 : static_cast<int>(std::clamp(std::trunc(reward.reward), -kMost, kMost));
    LiveEconomy().AddGemToBalance(gems);
    if (coins != nullptr && gems > 0) coins->SpawnCoins(CoinType::Gem, gems);
  }
  if (VibrationManager::instance != nullptr) VibrationManager::instance->TriggerSuccess();
  if (UI_SoundManager::instance != nullptr) UI_SoundManager::instance->PlaySound(UISound::Coins);
  if (NotificationHandler::instance != nullptr) NotificationHandler::instance->AskPermission();
}

}  // namespace omnibus
