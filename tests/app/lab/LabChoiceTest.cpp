// What the balance lab's strategies buy: the payback choice and its patience for the goal, the
// quest's row, and the income a purchase adds by the economy's formula on a copy of the record.

#include "app/lab/LabChoice.h"
#include "state/LiveGame.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <optional>
#include <vector>

namespace omnibus::testing {
namespace {

constexpr double kNoGoal = std::numeric_limits<double>::infinity();

LabOffer Row(LabItem item, double price, double gain) { return {item, price, 1, price, gain}; }

/// Paybacks: ticket 100 s, speed 50 s, the walking speed never, the bank never; the two
/// capacities earn only together (300 for 6 a second, 50 s) and cost 100 each alone.
const std::vector<LabOffer> kOffers = {
    Row(LabItem::BusTicket, 100, 1),
    Row(LabItem::BusSpeed, 1000, 20),
    Row(LabItem::PeopleSpeed, 10, 0),
    Row(LabItem::Bank, 5, 0),
    Row(LabItem::StationCapacity, 100, 0),
    Row(LabItem::BusCapacity, 200, 0),
    {LabItem::StationCapacity, 100, 2, 300, 6.5},
};

std::optional<LabItem> Chosen(LabStrategy strategy, const LabWallet& wallet,
                              const std::vector<LabOffer>& offers = kOffers) {
  const std::optional<std::size_t> index = Choose(strategy, offers, wallet);
  if (!index) return std::nullopt;
  return offers[*index].item;
}

TEST(LabChoice, EachStrategyWaitsForItsRowOrSavesForTheGoal) {
  using enum LabItem;
  const struct {
    const char* why;
    LabStrategy strategy;
    LabWallet wallet;
    std::optional<LabItem> chosen;
  } cases[] = {
      {"the cheapest single row, earning or not", LabStrategy::Cheapest, {0, 1, kNoGoal, {}}, Bank},
      {"the shortest payback: the two capacities together, bought cheaper first", LabStrategy::Payback,
       {0, 1, kNoGoal, {}}, StationCapacity},
      {"a payback of 46 s is worth it when the goal is 1000 s away", LabStrategy::Payback, {0, 1, 1000, {}},
       StationCapacity},
      {"but not when the goal is 40 s away: save", LabStrategy::Payback, {0, 10, 400, {}}, std::nullopt},
      {"nor when the goal is affordable now", LabStrategy::Payback, {500, 10, 400, {}}, std::nullopt},
      {"without income the goal is never reached: buy", LabStrategy::Payback, {0, 0, 400, {}}, StationCapacity},
      {"the quest's row when it is affordable", LabStrategy::Quests, {10, 1, kNoGoal, PeopleSpeed}, PeopleSpeed},
      {"the quest's row 10 s away: nothing pays back before it", LabStrategy::Quests, {0, 1, kNoGoal, PeopleSpeed},
       PeopleSpeed},
      {"the quest's row 1000 s away: meanwhile the best payback", LabStrategy::Quests,
       {0, 0.01, kNoGoal, PeopleSpeed}, StationCapacity},
      {"a quest's row not on offer: as payback", LabStrategy::Quests, {0, 1, 40, Decorations}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Chosen(c.strategy, c.wallet), c.chosen) << c.why;

  // Nothing earning on offer: payback saves, cheapest still buys.
  const std::vector<LabOffer> idle = {Row(LabItem::Bank, 5, 0), Row(LabItem::FoodStall, 9, 0)};
  EXPECT_EQ(Chosen(LabStrategy::Payback, {0, 1, kNoGoal, {}}, idle), std::nullopt);
  EXPECT_EQ(Chosen(LabStrategy::Cheapest, {0, 1, kNoGoal, {}}, idle), LabItem::Bank);
}

TEST(LabChoice, StrategyNamesReadBack) {
  for (const LabStrategy s : {LabStrategy::Cheapest, LabStrategy::Payback, LabStrategy::Quests}) {
    EXPECT_EQ(StrategyNamed(StrategyName(s)), s);
  }
  EXPECT_EQ(StrategyNamed("fastest"), std::nullopt);
}

TEST(LabIncomeGain, IsTheEconomysFormulaOnTheRecordAfterThePurchase) {
  LiveGame game;
  NewCityModel& city = game.city();
  const double income = game.economy.ProfitPerSecond();
  ASSERT_GT(income, 0);
  // A new game carries as many passengers as the bus and the station hold (5 each): one of
  // them alone adds nothing, both together do.
  EXPECT_EQ(IncomeGain(LabItem::StationCapacity, city), 0);
  EXPECT_EQ(IncomeGain(LabItem::BusCapacity, city), 0);
  const std::array<LabItem, 2> both = {LabItem::StationCapacity, LabItem::BusCapacity};
  EXPECT_DOUBLE_EQ(IncomeGain(both, city), income / 5);
  for (const LabItem none : {LabItem::QueueCapacity, LabItem::PeopleSpeed, LabItem::GasTank, LabItem::Bank,
                             LabItem::FoodStall}) {
    EXPECT_EQ(IncomeGain(none, city), 0) << LabItemName(none);
  }
  EXPECT_NEAR(IncomeGain(LabItem::Trees, city), income * 0.1, income * 1e-6);
  EXPECT_NEAR(IncomeGain(LabItem::Decorations, city), income * 0.2, income * 1e-6);
  EXPECT_NEAR(IncomeGain(LabItem::BusTicket, city), income * 0.12, income * 1e-6);
  // Nothing of it reached the live record.
  EXPECT_EQ(city.Bus.ProfitMultiplier, 1);
  EXPECT_EQ(game.economy.ProfitPerSecond(), income);

  // A better station building seats more in the station and in its buses: the copy's buses
  // take the copy's grade, not the grade of the station being played.
  city.Station.StationCapacityLevel = 100;
  city.Bus.CapacityLevel = 100;
  city.People.DensityLevel = 2000;
  const double wide = game.economy.ProfitPerSecond();
  EXPECT_NEAR(IncomeGain(LabItem::NextStation, city), wide * (109.0 / 104.0 - 1), wide * 1e-6);
}

}  // namespace
}  // namespace omnibus::testing
