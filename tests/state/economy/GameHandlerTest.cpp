/*
 * Checks the economy singleton inside a live new game: clamped balances, affordability, income per
 * second, the frame-rate average and which object holds the instance. The fixture plugs a spy into
 * the static level-bar pointer and counts balance notifications through a subscription, so a test
 * can check both the stored value and who was told about it.
 */
#include "state/LiveGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace omnibus {
namespace {

using testing::LiveGame;

// Records what the level bar was handed and the balance at that moment.
struct LevelBarSpy : LevelProgressListener {
  std::vector<std::pair<double, double>> calls;  // amount, balance then
  // The balance is read during the call itself. Were the bar told after the addition, the pair for
  // 10 + 5 would be (5, 15) and not (5, 10).
  void BalanceChangedPositively(double amount) override {
    calls.emplace_back(amount, GameHandler::instance->CurrentBalance);
  }
};

struct Economy : ::testing::Test {
  LiveGame game;
  GameHandler& economy = game.economy;
  LevelBarSpy levelBar;
  int notifications = 0;
  // Declared after the counter its callback writes. Members are destroyed in reverse order, so the
  // counter outlives the subscription.
  Subscription subscription{GameHandler::OnUpdateBalance, [this] { ++notifications; }};

  Economy() { GameHandler::levelProgress = &levelBar; }
  // The pointer is static and would otherwise keep the address of a destroyed spy. This body runs
  // before the members go, so the world is torn down with no listener attached.
  ~Economy() override { GameHandler::levelProgress = nullptr; }
};

TEST_F(Economy, BalanceNeverDropsBelowZero) {
  const struct {
    // The amount may exceed what is there: 100 - 250 ends at 0, not at -150, and the call is not
    // refused.
    double start, amount, after;
  } cases[] = {{100, 50, 150}, {100, -30, 70}, {100, -100, 0}, {100, -250, 0}, {0, 0, 0}};
  for (const auto& c : cases) {
    economy.SetBalance(c.start);
    economy.AddToBalance(c.amount, false);
    EXPECT_EQ(economy.CurrentBalance, c.after) << c.start << " + " << c.amount;
  }
  economy.SetBalance(-5);
  EXPECT_EQ(economy.CurrentBalance, 0);
  economy.SetGemBalance(3);
  economy.AddGemToBalance(-10);
  EXPECT_EQ(economy.CurrentGemBalance, 0);
  economy.SetGemBalance(-1);
  EXPECT_EQ(economy.CurrentGemBalance, 0);
  economy.SetGemBalance(2'147'483'000);
  // 2,147,483,000 + 2,000 does not fit an int, so the sum has to stop at the largest int and not
  // wrap to a negative balance.
  economy.AddGemToBalance(2'000);
  EXPECT_EQ(economy.CurrentGemBalance, 2'147'483'647);
}

TEST_F(Economy, OnlyPositiveEarningsFeedTheLevelBarAndBeforeTheBalanceGrows) {
  economy.SetBalance(10);
  economy.AddToBalance(5, true);
  economy.AddToBalance(0, true);
  economy.AddToBalance(-3, true);
  economy.AddToBalance(7, false);
  ASSERT_EQ(levelBar.calls.size(), 1u);
  EXPECT_EQ(levelBar.calls[0], std::make_pair(5.0, 10.0));
  // All four amounts still reach the balance: 10 + 5 + 0 - 3 + 7 = 19. The flag and the sign
  // decide only whether the level bar hears of them.
  EXPECT_EQ(economy.CurrentBalance, 19);
}

TEST_F(Economy, EveryOperationRaisesTheBalanceNotification) {
  economy.AddToBalance(0, true);
  economy.AddToBalance(-1, false);
  economy.AddGemToBalance(0);
  economy.SetBalance(1);
  economy.SetGemBalance(1);
  EXPECT_EQ(notifications, 5);
  game.world.Frame(1.0 / 60);  // Start raises it once more so listeners show the first values
  EXPECT_EQ(notifications, 6);
  game.world.Frame(1.0 / 60);
  EXPECT_EQ(notifications, 6);
}

TEST_F(Economy, AffordabilityIncludesEquality) {
  economy.SetBalance(100);
  economy.SetGemBalance(5);
  EXPECT_TRUE(economy.CanBuy(100));
  // The nearest double above 100, so no tolerance is allowed in the comparison.
  EXPECT_FALSE(economy.CanBuy(100.00000000000001));
  EXPECT_TRUE(economy.CanBuyWithGems(5));
  EXPECT_FALSE(economy.CanBuyWithGems(6));
}

TEST_F(Economy, ProfitPerSecondOfTheFirstCity) {
  // One cycle of 75 / 5.0000047 s carries min(5 seats, 5 places, ceil(6.2499) arrivals) = 5.
  const float cycle = 75.0f / game.city(0).Bus.SpeedCurrentVal();
  EXPECT_EQ(economy.ProfitPerSecond(), game.city(0).Bus.TicketCurrentProfit() * 5.0 / double(cycle));
  // A ticket profit of 9.99936 times 5 passengers over a cycle of about 15 s gives 3.33312.
  EXPECT_NEAR(economy.ProfitPerSecond(), 3.33312, 1e-5);
  const double plain = economy.ProfitPerSecond();
  // Half a second of boost left is enough to double the whole rate; the remaining time does not
  // scale it.
  game.data.Boosts.ProfitBoostDuration = 0.5f;
  EXPECT_EQ(economy.ProfitPerSecond(), 2 * plain);
}

TEST_F(Economy, ProfitPerSecondTakesTheSmallestOfCapacitiesAndArrivals) {
  NewCityModel& city = game.city(0);
  city.Bus.CapacityLevel = 50;       // 54 seats
  city.Station.StationCapacityLevel = 40;  // 44 places
  city.People.DensityLevel = 3;      // about 49 a minute: 13 arrive in one 15 s cycle
  const float cycle = 75.0f / city.Bus.SpeedCurrentVal();
  // Rounding up counts a partial passenger as a whole one: about 49 / 60 * 15 = 12.2 becomes 13.
  const int arriving = int(std::ceil(cycle * (city.People.DensityCurrentVal() / 60.0f)));
  EXPECT_EQ(arriving, 13);
  EXPECT_EQ(economy.ProfitPerSecond(), city.Bus.TicketCurrentProfit() * 13.0 / double(cycle));
  city.People.DensityLevel = 400;  // arrivals beyond both capacities: the station's 44 places limit
  EXPECT_EQ(economy.ProfitPerSecond(), city.Bus.TicketCurrentProfit() * 44.0 / double(cycle));
}

TEST_F(Economy, FrameRateAverageOverTheLastTenFrames) {
  GameHandler::AvgFPS = 0;
  EXPECT_EQ(GameHandler::AvgFPS, 0.0f);
  for (int i = 0; i < 10; ++i) game.world.Frame(0.1);
  EXPECT_FLOAT_EQ(GameHandler::AvgFPS, 10.0f);
  // Ten frames push all the earlier 0.1 s frames out of the window, so nothing of the first rate
  // is left.
  for (int i = 0; i < 10; ++i) game.world.Frame(0.02);
  EXPECT_FLOAT_EQ(GameHandler::AvgFPS, 50.0f);
  game.world.Frame(0.12);  // one slow frame among nine fast ones
  // The window averages frame times, not rates: 0.30 s over ten frames is 0.03 s, or 33.3 frames
  // per second. Averaging the ten rates would give about 45.8.
  EXPECT_FLOAT_EQ(GameHandler::AvgFPS, 1.0f / ((9 * 0.02f + 0.12f) / 10));
}

TEST_F(Economy, GlobalProfitMultiplierIsAddedAndMultiplied) {
  int raised = 0;
  Subscription s{GameHandler::OnUpdateGlobalProfitMultiplier, [&] { ++raised; }};
  economy.AddGlobalProfitMultiplier(0.5f);
  economy.MultiplyGlobalProfitMultiplier(4.0f);
  // The new game's multiplier is 1, so the result is (1 + 0.5) * 4 = 6. The order of the two calls
  // matters.
  EXPECT_EQ(game.data.Player.GlobalProfitMultiplier, 6.0f);
  EXPECT_EQ(raised, 2);
}

TEST(EconomySingleton, TheFirstLiveObjectStaysTheInstance) {
  LiveGame game;
  GameHandler& second = game.world.CreateGameObject("Second").AddComponent<GameHandler>();
  EXPECT_EQ(GameHandler::instance, &game.economy);
  // A later handler is left alive but does not take over the instance.
  EXPECT_FALSE(second.IsDestroyed());
  Destroy(game.economy.gameObject());
  game.world.Frame(1.0 / 60);
  // Once the holder is gone the instance is null, and the surviving second handler does not step
  // in. Only a handler added afterwards claims it.
  EXPECT_EQ(GameHandler::instance, nullptr);
  GameHandler& third = game.world.CreateGameObject("Third").AddComponent<GameHandler>();
  EXPECT_EQ(GameHandler::instance, &third);
}

}  // namespace
}  // namespace omnibus
