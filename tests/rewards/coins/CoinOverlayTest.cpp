// The flying coins on the main screen: gems land on the gem pill, and the coins of the advert
// reward panel's collect button burst from the button itself.

#include "../../shell/main/MainScreenFixture.h"

#include "platform/ui/UiSystem.h"
#include "rewards/buttons/AdRewardCollectButton.h"
#include "rewards/coins/CoinSpawner.h"
#include "rewards/coins/CoinToMeter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace omnibus::testing {
namespace {

const std::vector<CoinToMeter*>& Pool(CoinType type) {
  for (const Coin& pool : CoinSpawner::instance->coinTypes) {
    if (pool.type == type) return pool.coins;
  }
  throw std::logic_error("no pool of that type on the overlay");
}

Vector2 CentreOf(GameObject& object) { return object.GetComponent<RectTransform>()->canvasRect().Center(); }

TEST(CoinOverlay, GemsLandOnTheGemPill) {
  MainScreenGame game;
  game.Seconds(0.1);
  CoinSpawner::instance->SpawnCoins(CoinType::Gem, 1);
  const CoinToMeter& gem = *Pool(CoinType::Gem).front();
  Vector2 landed{};
  for (int frame = 0; frame < 180 && gem.gameObject().activeSelf(); ++frame) {
    landed = CentreOf(gem.gameObject());
    game.Seconds(1.0 / 60);
  }
  EXPECT_FALSE(gem.gameObject().activeSelf());
  const Vector2 pill = CentreOf(game.Named("GemPill"));
  EXPECT_NEAR(landed.x, pill.x, 1e-3);
  EXPECT_NEAR(landed.y, pill.y, 1e-3);
}

TEST(CoinOverlay, TheAdvertRewardCoinsBurstFromTheCollectButton) {
  MainScreenGame game;
  game.Seconds(0.1);
  game.ui.ShowAdRewardInfo("You got it!", GameUI::AdRewardType::Money);
  AdRewardCollectButton::instance->SetButtonTypeToMoney(100);
  CoinSpawner::instance->timeBetweenSpawns = 0;  // one a frame: all out before the first takes off
  game.Seconds(0.1);
  const Vector2 button = CentreOf(game.Named("AdRewardCollectButton"));
  ASSERT_TRUE(game.world.system<UiSystem>().ClickByName("AdRewardCollectButton"));
  game.Seconds(0.4);
  int shown = 0;
  for (const CoinToMeter* coin : Pool(CoinType::Coin)) {
    if (!coin->gameObject().activeSelf()) continue;
    ++shown;
    const Vector2 at = CentreOf(coin->gameObject());
    EXPECT_LE(std::abs(at.x - button.x), 1) << at.x;
    EXPECT_LE(std::abs(at.y - button.y), 1) << at.y;
  }
  EXPECT_EQ(shown, AdRewardCollectButton::kCoins);
}

}  // namespace
}  // namespace omnibus::testing
