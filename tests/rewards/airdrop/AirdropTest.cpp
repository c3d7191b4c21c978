// The air drop on the main screen: the amounts drawn as the panel opens, the free first claim
// with its coins and the end of the plane's tutorial, and the advert button of every later one.

#include "../../shell/main/MainScreenFixture.h"

#include "platform/ui/UiSystem.h"
#include "rewards/airdrop/PlaneManager.h"
#include "rewards/buttons/RewardButton.h"
#include "rewards/coins/CoinSpawner.h"
#include "rewards/coins/CoinToMeter.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace omnibus::testing {
namespace {

// The tenth of a second in the constructor lets the screen's objects wake and start before a test
// touches the panel.
struct AirdropGame : MainScreenGame {
  AirdropGame() { Seconds(0.1); }
  void OpenAirdrop() {
    ui.OpenDialogPanel(GameUI::State::AirdropPanel);
    Seconds(0.1);  // the claim buttons register their clicks as they start
  }
  bool Shown(const std::string& name) { return UiSystem::IsShown(Named(name)); }
  // Counts the active coins of the first coin type only; inactive ones stay in the list and are
  // not in flight.
  static int FlyingCoins() {
    const std::vector<CoinToMeter*>& coins = CoinSpawner::instance->coinTypes.front().coins;
    return static_cast<int>(
        std::count_if(coins.begin(), coins.end(), [](CoinToMeter* coin) { return coin->gameObject().activeSelf(); }));
  }
};

TEST(Airdrop, BothButtonsOfferTheSameSixToNineMinutesOfIncome) {
  AirdropGame game;
  const double minute = game.economy.ProfitPerSecond() * 60;
  // Starts above any possible amount, so the first opening always replaces it.
  double lowest = 1e300;
  double highest = 0;
  for (int opening = 0; opening < 200; ++opening) {
    game.ui.OpenDialogPanel(GameUI::State::AirdropPanel);
    const double amount = game.ui.AirdropFreeButton->_amount;
    ASSERT_EQ(game.ui.AirdropRewardButton->_amount, amount);
    ASSERT_GE(amount, minute * 6);
    ASSERT_LE(amount, minute * 9);
    lowest = std::min(lowest, amount);
    highest = std::max(highest, amount);
    // The panel is closed so that the next pass is a real opening, which draws a new amount.
    game.ui.DialogClose();
  }
  // Both ends must nearly be reached. If the draw is even, each 0.2-minute end is a fifteenth of
  // the three-minute range, and 200 draws miss it about once in a million runs.
  EXPECT_LT(lowest, minute * 6.2);
  EXPECT_GT(highest, minute * 8.8);
  const RewardButton& free = *game.ui.AirdropFreeButton;
  EXPECT_EQ(free.amountText->text, MoneyFormat::Default(free._amount));
  EXPECT_EQ(game.ui.AirdropRewardButton->amountText->text, free.amountText->text);
}

TEST(Airdrop, TheFirstAirDropIsFreeWithFifteenCoinsAndEveryLaterOneAsksForAnAdvert) {
  AirdropGame game;
  game.OpenAirdrop();
  GameObject& free = game.ui.AirdropFreeButton->gameObject();
  GameObject& advert = game.ui.AirdropRewardButton->gameObject();
  EXPECT_TRUE(game.Shown("FreeButton"));
  EXPECT_FALSE(advert.activeSelf());
  const double before = game.economy.CurrentBalance;
  const double amount = game.ui.AirdropFreeButton->_amount;
  ASSERT_GT(amount, 0);

  // One click has to do everything checked below: close the panel, pay exactly the amount offered,
  // store the tutorial as done and put the plane button on its cooldown.
  ASSERT_TRUE(game.world.system<UiSystem>().ClickByName("FreeButton"));
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::Main);
  EXPECT_EQ(game.economy.CurrentBalance, before + amount);
  EXPECT_EQ(PlayerPrefs::GetInt(PlaneManager::kTutorialKey), 1);
  EXPECT_FALSE(PlaneManager::instance->PlaneButton->interactable);
  EXPECT_FALSE(PlaneManager::instance->TutorialArrow->activeSelf());
  // The coins are counted a second after the claim, when all fifteen are out and still flying.
  game.Seconds(1);
  EXPECT_EQ(AirdropGame::FlyingCoins(), 15);

  // Only a second opening shows the switch, with the free button off and the advert button in its
  // place.
  game.OpenAirdrop();
  EXPECT_FALSE(free.activeSelf());
  EXPECT_TRUE(game.Shown("AdButton"));
}

}  // namespace
}  // namespace omnibus::testing
