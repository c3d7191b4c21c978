// The VIP section's claim and timer on the main screen, where a script cannot look: the very
// frame of the claim, the gem icons asked for, and how often the timer reaches the store.

#include "rewards/CoinLog.h"
#include "rewards/vip/SubscriptionUI.h"
#include "shell/main/MainScreenFixture.h"

#include <gtest/gtest.h>

namespace omnibus::testing {
namespace {

TEST(SubscriptionUI, AClaimPaysTheGemsAndTheDayStartsAtOnceWithTheFullDayReadingAsNoHours) {
  MainScreenGame game;
  game.Seconds(1.0 / 60);
  CoinLog coins;  // in place of the screen's coin spawner
  ASSERT_NE(SubscriptionUI::instance, nullptr);
  SubscriptionUI& vip = *SubscriptionUI::instance;
  EXPECT_EQ(vip.remainingTimeText->text, "Ready!");
  vip.ClaimReward(10);
  EXPECT_EQ(game.economy.CurrentGemBalance, 10);
  EXPECT_EQ(coins.bursts, std::vector<std::string>{"Gem 10"});
  EXPECT_EQ(vip.remainingTimeText->text, "00s");
  game.Seconds(1.0 / 60);
  EXPECT_EQ(vip.remainingTimeText->text, "23:59:59");
}

TEST(SubscriptionUI, TheRunningTimerReachesTheStoreOnceASecondAndWhenTheGameIsLeft) {
  MainScreenGame game;
  game.Seconds(1.0 / 60);
  SubscriptionUI::instance->ClaimReward(10);
  game.Seconds(0.5);
  // Each write replaces the preference file: not one per frame.
  EXPECT_EQ(PlayerPrefs::GetFloat(SubscriptionUI::kTimerKey), 0);
  EXPECT_NEAR(SubscriptionUI::instance->currentTimer(), 0.5, 1e-3);
  game.Seconds(0.6);
  EXPECT_NEAR(PlayerPrefs::GetFloat(SubscriptionUI::kTimerKey), 1, 0.02);
  game.world.ApplicationQuit();
  EXPECT_NEAR(PlayerPrefs::GetFloat(SubscriptionUI::kTimerKey), 1.1, 1e-3);
}

}  // namespace
}  // namespace omnibus::testing
