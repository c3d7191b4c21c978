// The ×1 / ×10 / MAX selector: the total it shows and the purchases of one level each that a
// click makes.

#include "progression/upgrades/UpgradePanel.h"

#include "platform/events/Subscription.h"
#include "progression/upgrades/BulkPurchase.h"
#include "simulation/bus/BusAppearance.h"

#include <gtest/gtest.h>

#include <vector>

namespace omnibus::testing {
namespace {

using Amount = BulkPurchase::Amount;

/// The panel's selection for one test; ×1 again afterwards.
struct Selected {
  explicit Selected(Amount amount) { BulkPurchase::Select(amount); }
  // The selection is static and outlives any panel. Resetting it in a destructor also covers a
  // failed ASSERT, which leaves the test early and would otherwise hand ×10 or MAX to the next
  // test.
  ~Selected() { BulkPurchase::Select(Amount::One); }
};

// Puts the selector on the button's own object, where it finds the button by itself. The tests
// attach it before they make a selection, which then reprices the button at once.
BulkPurchase& Bulk(BuyButton& button, UpgradeLine line) {
  BulkPurchase& bulk = button.gameObject().AddComponent<BulkPurchase>();
  bulk.line = line;
  return bulk;
}

TEST(BulkPurchase, TenShowsTheSumOfTenSinglePricesAndBuysThemLevelByLevel) {
  // Ten single purchases first, and the prices the button showed for them.
  std::vector<double> prices;
  double balanceAfterSingles = 0;
  {
    // The reference run has its own scope, so this panel is gone before the one under test is
    // built. The analytics are opened after it too, which keeps its ten reports out of the lines
    // counted below.
    UpgradePanel singles;
    for (int i = 0; i < 10; ++i) {
      prices.push_back(singles.manager->StationCapacityBuyButton->_amount);
      ASSERT_TRUE(ProgressionGame::Click(*singles.manager->StationCapacityBuyButton));
    }
    balanceAfterSingles = singles.economy.CurrentBalance;
  }
  double total = 0;
  // Added in the order of purchase. Floating-point sums depend on their order, and the shown total
  // is compared exactly.
  for (const double price : prices) total += price;

  AnalyticsLines analytics;
  UpgradePanel panel;
  UpgradesManager& m = *panel.manager;
  Bulk(*m.StationCapacityBuyButton, UpgradeLine::StationCapacity);
  Bulk(*m.BusCapacityBuyButton, UpgradeLine::BusCapacity);
  Selected ten(Amount::Ten);
  EXPECT_EQ(m.StationCapacityBuyButton->_amount, total);
  // Showing a total must not buy anything: the level is still 1.
  EXPECT_EQ(panel.city().Station.StationCapacityLevel, 1);

  ASSERT_TRUE(ProgressionGame::Click(*m.StationCapacityBuyButton));
  EXPECT_EQ(panel.city().Station.StationCapacityLevel, 11);
  // Equal to the last bit, because ten levels are charged one by one just as ten single clicks
  // are. One charge of the total could round differently.
  EXPECT_EQ(panel.economy.CurrentBalance, balanceAfterSingles);
  // The click sounds once, while the quests are refreshed for each of the ten levels.
  EXPECT_EQ(panel.hooks.Count("sound ButtonClick"), 1);
  EXPECT_EQ(panel.hooks.Count("quest"), 10);
  // The button goes on showing the total of the next ten.
  EXPECT_GT(m.StationCapacityBuyButton->_amount, panel.city().Station.StationCapacityNextCost() * 9);
  const std::vector<nlohmann::json> lines = analytics.Read();
  ASSERT_EQ(lines.size(), 10u);
  // The reports come in order of level: the first purchase leads from level 1 to 2, so level 2 is
  // at index 0 and level 11 at index 9.
  for (int level = 2; level <= 11; ++level) {
    EXPECT_EQ(lines[static_cast<std::size_t>(level - 2)]["value"], level);
    EXPECT_EQ(lines[static_cast<std::size_t>(level - 2)]["name"], "City0StationUpg");
  }

  int busNotices = 0;
  Subscription bus(BusCapacityNotice::OnUpdateBusCapacity, [&] { ++busNotices; });
  ASSERT_TRUE(ProgressionGame::Click(*m.BusCapacityBuyButton));
  EXPECT_EQ(panel.city().Bus.CapacityLevel, 11);
  EXPECT_EQ(busNotices, 10);
}

// The balance is three prices and half of the fourth, so MAX must stop after three levels, going
// from level 1 to 4.
TEST(BulkPurchase, MaxBuysWhatTheMoneyAffordsAndThenShowsTheNextPrice) {
  UpgradePanel panel;
  BuyButton& button = *panel.manager->BusTicketBuyButton;
  Bulk(button, UpgradeLine::BusTicket);
  // A copy of the city, on which levels can be raised to learn the coming prices without touching
  // the panel's record.
  NewCityModel ahead = panel.city();
  std::vector<double> prices;
  for (int i = 0; i < 4; ++i) {
    prices.push_back(ahead.Bus.TicketNextCost());
    ++ahead.Bus.TicketLevel;
  }
  const double threeLevels = prices[0] + prices[1] + prices[2];
  panel.economy.SetBalance(threeLevels + prices[3] / 2);
  Selected max(Amount::Max);
  EXPECT_EQ(button._amount, threeLevels);
  // Pricing ahead leaves the record as it was.
  EXPECT_EQ(panel.city().Bus.TicketLevel, 1);

  // Empties the log so that the quest entries counted below come from the clicks alone.
  panel.hooks.Take();
  ASSERT_TRUE(ProgressionGame::Click(button));
  EXPECT_EQ(panel.city().Bus.TicketLevel, 4);
  EXPECT_EQ(panel.hooks.Count("quest"), 3);
  // Three subtractions from a rounded sum may leave a tiny error, hence the tolerance.
  EXPECT_NEAR(panel.economy.CurrentBalance, prices[3] / 2, 1e-9);
  EXPECT_EQ(button._amount, prices[3]);

  // Not even one level affordable: the click buys nothing.
  ASSERT_TRUE(ProgressionGame::Click(button));
  EXPECT_EQ(panel.city().Bus.TicketLevel, 4);
  EXPECT_EQ(panel.hooks.Count("quest"), 3);

  // More money shows a larger total at once.
  panel.economy.AddToBalance(prices[3] * 3, false);
  // With about 3.5 times the next price in hand, MAX covers more than one level again. No click or
  // new selection is needed, since the change of balance reprices the button.
  EXPECT_GT(button._amount, prices[3]);
}

TEST(BulkPurchase, TenStopsAtTheCapAndATotalBeyondTheBalanceBuysNothing) {
  UpgradePanel panel;
  UpgradesManager& m = *panel.manager;
  NewCityModel& city = panel.city();
  BuyButton& queue = *m.QueueCapacityBuyButton;
  Bulk(queue, UpgradeLine::QueueCapacity);
  city.Station.QueueCapacityLevel = 93;  // three levels below the 100 places
  // The level was written straight into the record, so the manager has to be told to work out its
  // prices again.
  m.UpdateCosts();
  Selected ten(Amount::Ten);
  // A level's price is the base cost times the increase raised to the level being bought, so the
  // steps from 94 to 95 and from 95 to 96 use the exponents 95 and 96.
  const double threeLevels = city.Station.QueueCapacityNextCost() +
                             city.Station.Parameters.QueueCapacityBaseCost *
                                 std::pow(city.Station.Parameters.QueueCapacityCostIncrease, 95) +
                             city.Station.Parameters.QueueCapacityBaseCost *
                                 std::pow(city.Station.Parameters.QueueCapacityCostIncrease, 96);
  EXPECT_DOUBLE_EQ(queue._amount, threeLevels);

  // This would pay for two of the three levels, yet ×10 is all or nothing and the level stays at
  // 93.
  panel.economy.SetBalance(threeLevels * 0.99);
  ASSERT_TRUE(ProgressionGame::Click(queue));
  EXPECT_EQ(city.Station.QueueCapacityLevel, 93);

  // The small surplus keeps rounding in the sum from deciding the purchase. Reaching level 96 is
  // the cap, which hides the button.
  panel.economy.SetBalance(threeLevels * 1.000001);
  ASSERT_TRUE(ProgressionGame::Click(queue));
  EXPECT_EQ(city.Station.QueueCapacityLevel, 96);
  EXPECT_FALSE(UpgradePanel::Shown(&queue));
}

TEST(BulkPurchase, TheTotalIsAffordableExactlyWhenTheChargesOneAfterAnotherAre) {
  // Balances around the sum of ten levels, where the rounding of the sum and that of the charges
  // taken one by one can part: the button looks affordable exactly when a click buys.
  UpgradePanel panel;
  NewCityModel& city = panel.city();
  BuyButton& button = *panel.manager->BusTicketBuyButton;
  Bulk(button, UpgradeLine::BusTicket);
  NewCityModel ahead = city;
  double sum = 0;
  for (int i = 0; i < BulkPurchase::kTen; ++i) {
    sum += ahead.Bus.TicketNextCost();
    ++ahead.Bus.TicketLevel;
  }
  Selected ten(Amount::Ten);
  double balance = sum;
  // Moves down 40 representable doubles, so the loop below visits 81 neighbouring balances with
  // the sum in the middle.
  for (int i = 0; i < 40; ++i) balance = std::nextafter(balance, 0.0);
  int bought = 0;
  for (int step = -40; step <= 40; ++step, balance = std::nextafter(balance, 1e300)) {
    panel.economy.SetBalance(balance);
    // Has to be asked before the click, which changes both the balance and the button's amount.
    const bool affordable = panel.economy.CanBuy(button._amount);
    ASSERT_TRUE(ProgressionGame::Click(button));
    // Ten levels or none: a purchase that ran out of money halfway would leave a level between 1
    // and 11.
    EXPECT_EQ(city.Bus.TicketLevel, affordable ? 11 : 1) << step;
    bought += city.Bus.TicketLevel > 1;
    // Puts the record and the prices back, so that every balance meets the same ten levels.
    city.Bus.TicketLevel = 1;
    panel.manager->UpdateCosts();
  }
  // Of the 81 balances some must buy and some must not; otherwise the loop never crossed the
  // border it is meant to test.
  EXPECT_GT(bought, 0);
  EXPECT_LT(bought, 81);
}

// The inner block switches to MAX, and its end switches back to ×1, which must restore the exact
// single price without a click or a refresh by hand.
TEST(BulkPurchase, OneLeavesTheButtonAsItIsAlone) {
  UpgradePanel panel;
  BuyButton& button = *panel.manager->PeopleDensityBuyButton;
  Bulk(button, UpgradeLine::PeopleDensity);
  const double single = panel.city().People.DensityNextCost();
  {
    Selected max(Amount::Max);
    EXPECT_GT(button._amount, single);
  }
  EXPECT_EQ(button._amount, single);
  ASSERT_TRUE(ProgressionGame::Click(button));
  EXPECT_EQ(panel.city().People.DensityLevel, 2);
  EXPECT_EQ(button._amount, panel.city().People.DensityNextCost());
}

TEST(BulkPurchase, ABuyButtonRemovedFromItsObjectIsForgotten) {
  UpgradePanel panel;
  BuyButton& button = *panel.manager->BusSpeedBuyButton;
  BulkPurchase& bulk = Bulk(button, UpgradeLine::BusSpeed);
  ASSERT_EQ(bulk.button, &button);
  // The manager's pointer is cleared first, so that no later refresh reaches a destroyed button.
  // The selector's own pointer is left alone, because it has to become null by itself.
  panel.manager->BusSpeedBuyButton = nullptr;
  Destroy(button);
  // The frame carries out the pending destruction; the selector stays on the object without its
  // button.
  panel.Frames(1);
  ASSERT_EQ(bulk.button, nullptr);
  // Both refreshes the selector follows leave the line alone.
  Selected max(Amount::Max);
  panel.economy.AddToBalance(1000, false);
  EXPECT_EQ(panel.city().Bus.SpeedLevel, 1);
}

}  // namespace
}  // namespace omnibus::testing
