/*
 * Subscribes to the calendar's claim event while enabled and turns each claim into one log line,
 * looking the reward up by the claimed day.
 */
#include "shell/dailyrewards/IntegrationDailyRewards.h"

#include "platform/log/Log.h"
#include "shell/dailyrewards/DailyRewards.h"
#include "state/money/NumberText.h"

#include <array>
#include <cmath>
#include <string>

namespace omnibus {

void IntegrationDailyRewards::OnEnable() {
  claimed_ = Subscription(calendar->onClaimPrize, [this] {
    // Read inside the callback, since claimedDay is meaningful only while the claim is being
    // raised.
    const std::int32_t day = calendar->claimedDay;
    // Days count from 1, so day 1 is element 0; a day outside the configured week is not logged.
    if (day < 1 || static_cast<std::size_t>(day) > calendar->rewards.size()) return;
    const DailyRewards::Reward& reward = calendar->rewards[static_cast<std::size_t>(day - 1)];
    std::string amount = "not a number";
    // Infinite and NaN rewards keep these words and never reach the digit writer.
    if (std::isfinite(reward.reward)) {
      std::array<char, kGeneralTextCapacity> digits{};
      amount.assign(digits.data(), WriteGeneralText(RoundToDigits15(reward.reward), digits.data()));
    }
    Log::Info("daily reward day " + std::to_string(day) + " claimed: " +
              (reward.unit == CoinType::Gem ? "Gem " : "Coin ") + amount);
  });
}

void IntegrationDailyRewards::OnDisable() { claimed_.Reset(); }

}  // namespace omnibus
