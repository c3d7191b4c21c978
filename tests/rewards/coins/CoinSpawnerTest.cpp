// The flying coins: a burst is cut to its pool and skips busy icons, each icon pops up where the
// burst says and lands on its counter, following it, before it goes back to the pool.

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "progression/hooks/ProgressionHooks.h"
#include "rewards/coins/CoinSpawner.h"
#include "rewards/coins/CoinToMeter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace omnibus {
namespace {

/// A counter pill on a screen canvas and, over it, the overlay with a spawner whose coin pool
/// holds `poolSize` icons (no gem pool), played at 60 frames a second.
struct CoinStage {
  World world;
  GameObject& screen = world.CreateGameObject("Screen");
  RectTransform& pill = Pill();
  GameObject& overlay = world.CreateGameObject("Overlay", nullptr, false);
  CoinSpawner& spawner = overlay.AddComponent<CoinSpawner>();
  std::vector<CoinToMeter*> icons;
  int activations = 0;  ///< Icons seen turning on, summed over the frames stepped.

  explicit CoinStage(int poolSize = 12) {
    screen.AddComponent<Canvas>();
    overlay.AddComponent<Canvas>().sortingOrder = 20;
    GameObject& layer = world.CreateGameObject("Layer", &overlay.transform());
    layer.AddComponent<RectTransform>().Stretch();
    spawner.overlay = layer.GetComponent<RectTransform>();
    Coin& pool = spawner.coinTypes.emplace_back();
    for (int i = 0; i < poolSize; ++i) {
      GameObject& icon = world.CreateGameObject("CoinIcon", &layer.transform());
      icon.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {96, 96});
      CoinToMeter& flight = icon.AddComponent<CoinToMeter>();
      flight.moveTo = &pill.transform();
      pool.coins.push_back(&flight);
      icon.SetActive(false);
      icons.push_back(&flight);
    }
    overlay.SetActive(true);
  }

  RectTransform& Pill() {
    GameObject& pill = world.CreateGameObject("BalancePill", &screen.transform());
    RectTransform& rect = pill.AddComponent<RectTransform>();
    rect.Place({0.5f, 1}, {560, 124}, {0, -92});
    return rect;
  }

  /// A burst of `amount`, counting the icon it turns on at once.
  void Spawn(int amount) {
    const int before = Busy();
    spawner.SpawnCoins(CoinType::Coin, amount);
    activations += Busy() - before;
  }

  int Busy() const {
    return static_cast<int>(std::count_if(icons.begin(), icons.end(), [](const CoinToMeter* icon) {
      return icon->gameObject().activeSelf();
    }));
  }
  /// Steps `seconds`; returns the most icons busy at once meanwhile.
  int Seconds(double seconds) {
    int most = Busy();
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) {
      const int before = Busy();
      std::vector<bool> was;
      for (const CoinToMeter* icon : icons) was.push_back(icon->gameObject().activeSelf());
      world.Frame(1.0 / 60);
      for (std::size_t i = 0; i < icons.size(); ++i) activations += !was[i] && icons[i]->gameObject().activeSelf();
      most = std::max({most, before, Busy()});
    }
    return most;
  }
};

/// From the first icon's activation to its return: the delay, the flight and the shrink.
constexpr double kWholeFlight = CoinToMeter::kFlightDelaySeconds + 0.8 + CoinToMeter::kShrinkSeconds + 0.1;

TEST(CoinSpawner, ABurstIsCutToItsPoolAndSkipsTheIconsStillBusy) {
  const struct {
    float spacing;  ///< timeBetweenSpawns.
    int earlier;    ///< Icons of a burst asked for just before.
    int amount;
    int shown;      ///< Icons the two bursts show together.
  } cases[] = {
      // Spaced out, the first icons are back in the pool before the burst would end.
      {0.2f, 0, 25, 12}, {0, 0, 5, 5}, {0, 5, 25, 12}, {0, 12, 3, 12}, {0, 0, 0, 0}, {0, 0, -4, 0},
  };
  for (const auto& c : cases) {
    CoinStage stage;
    stage.spawner.timeBetweenSpawns = c.spacing;
    if (c.earlier > 0) {
      stage.Spawn(c.earlier);
      stage.Seconds(0.5);
    }
    stage.Spawn(c.amount);
    EXPECT_LE(stage.Seconds(6), 12) << c.amount;
    EXPECT_EQ(stage.activations, c.shown) << c.earlier << " then " << c.amount;
  }

  // An icon still flying from an earlier burst is not started over.
  CoinStage stage;
  stage.spawner.timeBetweenSpawns = 0;
  stage.Spawn(12);
  stage.Seconds(0.7);  // every icon grown, the first ones flying
  stage.Spawn(3);
  stage.Seconds(1.0 / 60);
  for (const CoinToMeter* icon : stage.icons) EXPECT_EQ(icon->transform().localScale, (Vector3{1, 1, 1}));
}

TEST(CoinSpawner, ATypeWithoutAPoolShowsNothing) {
  CoinStage stage;
  stage.spawner.SpawnCoins(CoinType::Gem, 5);
  EXPECT_EQ(stage.Seconds(0.5), 0);
}

TEST(CoinSpawner, IconsPopUpWhereTheBurstSaysAndGrowFromNothing) {
  CoinStage stage;
  stage.spawner.timeBetweenSpawns = 0;
  stage.spawner.SpawnCoins(CoinType::Coin, 12);
  stage.Seconds(0.3);
  for (const CoinToMeter* icon : stage.icons) {
    const Vector3 at = icon->transform().localPosition;
    EXPECT_TRUE(at.x >= -600 && at.x <= 599 && at.x == std::floor(at.x)) << at.x;
    EXPECT_TRUE(at.y >= -900 && at.y <= 199 && at.y == std::floor(at.y)) << at.y;
  }
  stage.Seconds(kWholeFlight);

  // A widget's centre, handed over in the overlay's space, is where every icon appears.
  GameObject& button = stage.world.CreateGameObject("CollectButton", &stage.screen.transform());
  RectTransform& rect = button.AddComponent<RectTransform>();
  rect.Place({0.5f, 0.5f}, {300, 120}, {120, -400});
  const Vector3 point = stage.spawner.SpawnPointOf(rect);
  EXPECT_EQ(point, (Vector3{120, -400, 0}));
  stage.spawner.SpawnCoins(CoinType::Coin, 12, point);
  const CoinToMeter& first = *stage.icons.front();
  EXPECT_EQ(first.transform().localScale, (Vector3{0, 0, 0}));
  stage.Seconds(0.3);
  for (const CoinToMeter* icon : stage.icons) {
    const Vector3 at = icon->transform().localPosition;
    EXPECT_LE(std::abs(at.x - 120), 1) << at.x;
    EXPECT_LE(std::abs(at.y + 400), 1) << at.y;
  }
  stage.Seconds(0.2);
  EXPECT_EQ(first.transform().localScale, (Vector3{1, 1, 1}));
}

TEST(CoinSpawner, IconsLandOnTheirCounterEvenWhenItMovesAndGoBackToThePool) {
  CoinStage stage;
  stage.spawner.SpawnCoins(CoinType::Coin, 3);
  stage.Seconds(0.9);
  stage.pill.SetAnchoredPosition({200, -150});  // the counter slides while the icons fly
  const UiRect pill = stage.pill.canvasRect();
  Vector2 landed{};
  const CoinToMeter& first = *stage.icons.front();
  for (int frame = 0; frame < 120 && first.gameObject().activeSelf(); ++frame) {
    landed = first.gameObject().GetComponent<RectTransform>()->canvasRect().Center();
    stage.Seconds(1.0 / 60);
  }
  EXPECT_NEAR(landed.x, pill.Center().x, 1e-3);
  EXPECT_NEAR(landed.y, pill.Center().y, 1e-3);
  stage.Seconds(0.5);
  EXPECT_EQ(stage.Busy(), 0);
  // Back in the pool: the next burst uses them again.
  stage.activations = 0;
  stage.Spawn(12);
  stage.Seconds(kWholeFlight + 0.3);
  EXPECT_EQ(stage.activations, 12);
}

TEST(CoinSpawner, TheFirstToWakeIsTheProgressionsCoinBurstUntilItGoes) {
  {
    CoinStage stage;
    GameObject& second = stage.world.CreateGameObject("SecondOverlay");
    CoinSpawner& later = second.AddComponent<CoinSpawner>();
    EXPECT_EQ(CoinSpawner::instance, &stage.spawner);
    EXPECT_EQ(ProgressionHooks::coinSpawner, &stage.spawner);
    Destroy(second);
    stage.world.Frame(1.0 / 60);
    EXPECT_NE(CoinSpawner::instance, &later);
    EXPECT_EQ(ProgressionHooks::coinSpawner, &stage.spawner);
  }
  EXPECT_EQ(CoinSpawner::instance, nullptr);
  EXPECT_EQ(ProgressionHooks::coinSpawner, nullptr);

  // One that wakes while the first is on its way out takes over.
  CoinStage stage;
  Destroy(stage.overlay);
  CoinSpawner& next = stage.world.CreateGameObject("NextOverlay").AddComponent<CoinSpawner>();
  stage.world.Frame(1.0 / 60);
  EXPECT_EQ(CoinSpawner::instance, &next);
  EXPECT_EQ(ProgressionHooks::coinSpawner, &next);
}

}  // namespace
}  // namespace omnibus
