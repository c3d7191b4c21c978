// The flying coins' overlay: a canvas over the main screen and its panels, on which the pooled
// coin and gem icons pop up and fly into the balance and gem pills of the top bar.

#include "platform/ui/Canvas.h"
#include "rewards/coins/CoinSpawner.h"
#include "rewards/coins/CoinToMeter.h"
#include "scenes/MainScreenParts.h"

#include <string>

namespace omnibus {
namespace screen {
namespace {

/// Over the main screen (10): the coins fly over an open panel too.
constexpr int kCoinSortingOrder = 20;
constexpr float kIconSide = 96;

struct CoinPool {
  CoinType type;
  const char* name;
  VectorSprite sprite;
  int size;  ///< Icons; a burst never shows more at once.
};

/// The welcome-back, level-up and air-drop payouts fly 15 coins, time travel and a money day of
/// the calendar 25 (cut to the pool), the advert reward panel 20; gems come in tens at most.
constexpr CoinPool kPools[] = {
    {CoinType::Coin, "CoinIcon", VectorSprite::Coin, 20},
    {CoinType::Gem, "GemIcon", VectorSprite::Gem, 15},
};

}  // namespace

void BuildCoinOverlay(World& world, GameUI& ui) {
  GameObject& root = world.CreateGameObject("CoinOverlay", nullptr, false);
  root.AddComponent<Canvas>().sortingOrder = kCoinSortingOrder;
  GameObject& layer = Stretched(world, "CoinLayer", root.transform());
  CoinSpawner& spawner = root.AddComponent<CoinSpawner>();
  spawner.overlay = layer.GetComponent<RectTransform>();
  for (const CoinPool& entry : kPools) {
    // The pill round each counter, so that the icon lands on its middle.
    Transform* counter = (entry.type == CoinType::Coin ? ui.CurrentBalanceText : ui.CurrentGemBalanceText)
                             ->transform()
                             .parent();
    Coin& pool = spawner.coinTypes.emplace_back();
    pool.type = entry.type;
    for (int i = 0; i < entry.size; ++i) {
      Image& icon = Icon(world, entry.name, layer.transform(), entry.sprite, {0.5f, 0.5f}, kIconSide);
      CoinToMeter& flight = icon.gameObject().AddComponent<CoinToMeter>();
      flight.moveTo = counter;
      pool.coins.push_back(&flight);
      icon.gameObject().SetActive(false);
    }
  }
  root.SetActive(true);
}

}  // namespace screen
}  // namespace omnibus
