// The upgrades: what each action changes and refreshes, the caps that hide a line, the value
// texts, the station grade and the buildings shown in the scene.

#include "progression/upgrades/UpgradePanel.h"

#include "platform/events/Subscription.h"
#include "simulation/bus/BusAppearance.h"
#include "simulation/queue/QueueManager.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace omnibus::testing {
namespace {

using Events = std::vector<std::string>;
// What any successful press of a button logs before its action adds entries of its own.
const Events kClick = {"sound ButtonClick", "pulse selection"};

// Takes the first list by value, so appending to it leaves kClick unchanged for the next check.
Events After(Events first, const Events& then) {
  first.insert(first.end(), then.begin(), then.end());
  return first;
}

// One button serves two tanks. After the first purchase it stays and takes the second tank's
// price, and it goes only after the second.
TEST(Upgrades, TheGasTankButtonBuildsTheFirstTankThenTheSecondAndThenGoes) {
  UpgradePanel panel;
  UpgradesManager& m = *panel.manager;
  const NewCityModel& city = panel.city();
  // With equal costs, the price check after the first click would pass even if the button had not
  // moved on.
  ASSERT_NE(city.GasTank1.Cost, city.GasTank2.Cost);
  EXPECT_EQ(m.GasTankBuyButton->_amount, city.GasTank1.Cost);

  ASSERT_TRUE(ProgressionGame::Click(*m.GasTankBuyButton));
  // Take also empties the log, so the next comparison sees the second click alone.
  EXPECT_EQ(panel.hooks.Take(), After(kClick, {"effect GasTank1Effect", "sound Build", "quest"}));
  EXPECT_TRUE(city.GasTank1.IsUnlocked);
  EXPECT_FALSE(UpgradePanel::Shown(m.GasTank1Concrete));
  EXPECT_TRUE(UpgradePanel::Shown(m.GasTank1Built));
  EXPECT_TRUE(UpgradePanel::Shown(m.GasTank2Concrete));
  EXPECT_FALSE(UpgradePanel::Shown(m.GasTank2Built));
  EXPECT_TRUE(UpgradePanel::Shown(m.GasTankBuyButton));
  EXPECT_EQ(m.GasTankBuyButton->_amount, city.GasTank2.Cost);

  // The second tank goes through the whole of its own action, quest refresh included.
  ASSERT_TRUE(ProgressionGame::Click(*m.GasTankBuyButton));
  EXPECT_EQ(panel.hooks.Take(), After(kClick, {"effect GasTank2Effect", "sound Build", "quest", "quest"}));
  EXPECT_TRUE(city.GasTank2.IsUnlocked);
  EXPECT_FALSE(UpgradePanel::Shown(m.GasTank2Concrete));
  EXPECT_TRUE(UpgradePanel::Shown(m.GasTank2Built));
  EXPECT_FALSE(UpgradePanel::Shown(m.GasTankBuyButton));
  // Each tank is charged once, although the second purchase passes through two actions and
  // refreshes the quests twice.
  EXPECT_EQ(panel.economy.CurrentBalance, 1e15 - city.GasTank1.Cost - city.GasTank2.Cost);
}

// Pointers to members let one loop drive five different buttons, models and records. Each case has
// a new panel, so a multiplier shows the bonus of that one building and not a product of several.
TEST(Upgrades, EachBuildingGoesUpWithItsBurstAndSoundAndItsBonus) {
  const struct {
    const char* name;
    BuyButton* UpgradesManager::*button;
    GameObject* UpgradesManager::*model;
    BuildingModel NewCityModel::*record;
    Events events;
    // Kept as float because 1.1f and the double 1.1 are different numbers, and the multipliers are
    // compared exactly.
    float densityMultiplier;
    float profitMultiplier;
  } cases[] = {
      {"bank", &UpgradesManager::BankBuyButton, &UpgradesManager::BankBuilt, &NewCityModel::Bank,
       {"effect BankEffect", "sound Build", "quest"}, 1, 1},
      {"food stall", &UpgradesManager::FoodStallBuyButton, &UpgradesManager::FoodStall, &NewCityModel::FoodStall,
       {"effect FoodStallEffect", "sound Build", "quest"}, 1, 1},
      {"billboard", &UpgradesManager::BillboardBuyButton, &UpgradesManager::Billboard, &NewCityModel::Billboard,
       {"effect BillboardEffect", "sound Build", "quest"}, 1.1f, 1},
      // The trees and the garden have no burst of their own in the scene.
      {"trees", &UpgradesManager::TreesBuyButton, &UpgradesManager::Trees, &NewCityModel::Trees,
       {"sound Build", "quest"}, 1, 1.1f},
      {"decorations", &UpgradesManager::DecorationsBuyButton, &UpgradesManager::Decorations,
       &NewCityModel::Decorations, {"sound Build", "quest"}, 1, 1.2f},
  };
  for (const auto& c : cases) {
    UpgradePanel panel;
    UpgradesManager& m = *panel.manager;
    const NewCityModel& city = panel.city();
    EXPECT_EQ((m.*c.button)->_amount, (city.*c.record).Cost) << c.name;
    EXPECT_FALSE(UpgradePanel::Shown(m.*c.model)) << c.name;
    ASSERT_TRUE(ProgressionGame::Click(*(m.*c.button))) << c.name;
    EXPECT_EQ(panel.hooks.Take(), After(kClick, c.events)) << c.name;
    EXPECT_TRUE((city.*c.record).IsUnlocked) << c.name;
    EXPECT_TRUE(UpgradePanel::Shown(m.*c.model)) << c.name;
    // A building is bought once, so its button goes with the purchase.
    EXPECT_FALSE(UpgradePanel::Shown(m.*c.button)) << c.name;
    EXPECT_EQ(city.People.DensityMultiplier, c.densityMultiplier) << c.name;
    EXPECT_EQ(city.Bus.ProfitMultiplier, c.profitMultiplier) << c.name;
  }
}

// Begins at the fifth grade by writing the record directly, and then buys the last one.
TEST(Upgrades, TheSixthStationGradeShowsWithItsBurstAndSoundOnceAndTheButtonGoes) {
  UpgradePanel panel;
  UpgradesManager& m = *panel.manager;
  NewCityModel& city = panel.city();
  int queueNotices = 0;
  Subscription queue(QueueManager::OnUpdateQueue, [&] { ++queueNotices; });

  city.Station.StationBuildingType = 5;
  m.UpdateAll();
  // Bringing the scene in line with the record is silent. The burst and the sound belong to a
  // purchase, so loading a game does not replay them.
  EXPECT_TRUE(panel.hooks.Take().empty());
  EXPECT_TRUE(UpgradePanel::Shown(m.StationBuilding5));
  EXPECT_FALSE(UpgradePanel::Shown(m.StationBuilding1));
  // The costs are indexed from 0 by the present grade less one, so the step from 5 to 6 is entry
  // 4.
  EXPECT_EQ(m.NextStationBuyButton->_amount, city.Station.StationBuildingTypeCosts[4]);

  ASSERT_TRUE(ProgressionGame::Click(*m.NextStationBuyButton));
  EXPECT_EQ(panel.hooks.Take(), After(kClick, {"effect StationUpgradeParticle", "sound Unlock", "quest"}));
  EXPECT_EQ(city.Station.StationBuildingType, 6);
  EXPECT_EQ(queueNotices, 1);
  for (GameObject* building : {m.StationBuilding1, m.StationBuilding2, m.StationBuilding3, m.StationBuilding4,
                               m.StationBuilding5}) {
    EXPECT_FALSE(UpgradePanel::Shown(building)) << building->name;
  }
  EXPECT_TRUE(UpgradePanel::Shown(m.StationBuilding6));
  EXPECT_FALSE(UpgradePanel::Shown(m.NextStationBuyButton));
  // At the last grade the price stays on entry 4 and does not move on to an entry for a seventh
  // grade.
  EXPECT_EQ(m.NextStationBuyButton->_amount, city.Station.StationBuildingTypeCosts[4]);

  // The station capacity shows the station again: the building is already there.
  ASSERT_TRUE(ProgressionGame::Click(*m.StationCapacityBuyButton));
  // No second burst or sound: they come only when a new building appears, while the station
  // counter is told of both purchases.
  EXPECT_EQ(panel.hooks.Take(), After(kClick, {"quest"}));
  EXPECT_EQ(queueNotices, 2);
}

// Follows each line through one purchase: the price shown is the record's next cost both before
// and after, the level goes from 1 to 2, and only the listeners that the line concerns are told.
// The ticket, the bus speed and the two lines about people notify neither the bus bodies nor the
// station counter.
TEST(Upgrades, EachLevelLineRaisesItsLevelAndRefreshesItsPriceAndValue) {
  const struct {
    const char* name;
    BuyButton* UpgradesManager::*button;
    // Returns a reference to the level inside the given city, so a case names its field once
    // whatever submodel it lives in.
    std::function<int&(NewCityModel&)> level;
    std::function<double(const NewCityModel&)> nextCost;
    bool busBodies;  ///< Tells the bus bodies.
    bool queue;      ///< Tells the station counter.
  } cases[] = {
      {"station capacity", &UpgradesManager::StationCapacityBuyButton,
       [](NewCityModel& c) -> int& { return c.Station.StationCapacityLevel; },
       [](const NewCityModel& c) { return c.Station.StationCapacityNextCost(); }, false, true},
      {"queue capacity", &UpgradesManager::QueueCapacityBuyButton,
       [](NewCityModel& c) -> int& { return c.Station.QueueCapacityLevel; },
       [](const NewCityModel& c) { return c.Station.QueueCapacityNextCost(); }, false, true},
      {"ticket", &UpgradesManager::BusTicketBuyButton, [](NewCityModel& c) -> int& { return c.Bus.TicketLevel; },
       [](const NewCityModel& c) { return c.Bus.TicketNextCost(); }, false, false},
      {"bus speed", &UpgradesManager::BusSpeedBuyButton, [](NewCityModel& c) -> int& { return c.Bus.SpeedLevel; },
       [](const NewCityModel& c) { return c.Bus.SpeedNextCost(); }, false, false},
      {"bus capacity", &UpgradesManager::BusCapacityBuyButton,
       [](NewCityModel& c) -> int& { return c.Bus.CapacityLevel; },
       [](const NewCityModel& c) { return c.Bus.CapacityNextCost(); }, true, false},
      {"attraction", &UpgradesManager::PeopleDensityBuyButton,
       [](NewCityModel& c) -> int& { return c.People.DensityLevel; },
       [](const NewCityModel& c) { return c.People.DensityNextCost(); }, false, false},
      {"walking speed", &UpgradesManager::PeopleSpeedBuyButton,
       [](NewCityModel& c) -> int& { return c.People.SpeedLevel; },
       [](const NewCityModel& c) { return c.People.SpeedNextCost(); }, false, false},
  };
  for (const auto& c : cases) {
    UpgradePanel panel;
    UpgradesManager& m = *panel.manager;
    NewCityModel& city = panel.city();
    int busNotices = 0;
    int queueNotices = 0;
    // Subscribed after the panel is built, so notices sent during its start are not counted.
    Subscription bus(BusCapacityNotice::OnUpdateBusCapacity, [&] { ++busNotices; });
    Subscription queue(QueueManager::OnUpdateQueue, [&] { ++queueNotices; });
    // Noted before the click, because the same call gives the price of the following level
    // afterwards.
    const double price = c.nextCost(city);
    EXPECT_EQ((m.*c.button)->_amount, price) << c.name;

    ASSERT_TRUE(ProgressionGame::Click(*(m.*c.button))) << c.name;
    EXPECT_EQ(c.level(city), 2) << c.name;
    // Exact equality holds because both sides make the same single subtraction.
    EXPECT_EQ(panel.economy.CurrentBalance, 1e15 - price) << c.name;
    EXPECT_EQ((m.*c.button)->_amount, c.nextCost(city)) << c.name;
    EXPECT_EQ(panel.hooks.Take(), After(kClick, {"quest"})) << c.name;
    EXPECT_EQ(busNotices, c.busBodies ? 1 : 0) << c.name;
    EXPECT_EQ(queueNotices, c.queue ? 1 : 0) << c.name;
  }
}

// Raises each line to its cap by its own action, then lowers the level again to show that a
// refresh hides buttons but does not bring them back.
TEST(Upgrades, ALineAtItsCapIsHiddenForGoodUntilTheSceneLoadsAgain) {
  const struct {
    const char* name;
    BuyButton* UpgradesManager::*button;
    std::function<int&(NewCityModel&)> level;
    // The first level at which the value reaches its cap. A station holds 5 at level 1 and gains 1
    // with each level, so 500 is reached at level 496, and the queue's 100 at level 96 in the same
    // way.
    int cappedAt;
  } cases[] = {
      {"station capacity 500", &UpgradesManager::StationCapacityBuyButton,
       [](NewCityModel& c) -> int& { return c.Station.StationCapacityLevel; }, 496},
      {"bus capacity 500", &UpgradesManager::BusCapacityBuyButton,
       [](NewCityModel& c) -> int& { return c.Bus.CapacityLevel; }, 496},
      {"bus speed 15", &UpgradesManager::BusSpeedBuyButton, [](NewCityModel& c) -> int& { return c.Bus.SpeedLevel; },
       112},
      {"attraction 2000", &UpgradesManager::PeopleDensityBuyButton,
       [](NewCityModel& c) -> int& { return c.People.DensityLevel; }, 1211},
      {"queue 100", &UpgradesManager::QueueCapacityBuyButton,
       [](NewCityModel& c) -> int& { return c.Station.QueueCapacityLevel; }, 96},
      {"walking speed 6", &UpgradesManager::PeopleSpeedBuyButton,
       [](NewCityModel& c) -> int& { return c.People.SpeedLevel; }, 33},
  };
  for (const auto& c : cases) {
    UpgradePanel panel;
    UpgradesManager& m = *panel.manager;
    NewCityModel& city = panel.city();
    // One level short of the cap the line must still be on the panel, so that the action below is
    // what hides it.
    c.level(city) = c.cappedAt - 1;
    m.UpdateCosts();
    ASSERT_TRUE(UpgradePanel::Shown(m.*c.button)) << c.name;

    // The bound action itself: the prices this high are beyond any balance.
    (m.*c.button)->buyMethod.Invoke();
    EXPECT_FALSE(UpgradePanel::Shown(m.*c.button)) << c.name;
    // The ticket is not among the capped lines; its button shows that only the line at its cap is
    // hidden.
    EXPECT_TRUE(UpgradePanel::Shown(m.BusTicketBuyButton)) << c.name;
    // Even back at level 1 the line stays hidden after a full refresh. Code that lowers a level
    // cannot count on UpdateAll to return the button.
    c.level(city) = 1;
    m.UpdateAll();
    EXPECT_FALSE(UpgradePanel::Shown(m.*c.button)) << c.name;
    // A hidden button does not take the click at all, unlike a visible one that is too dear, where
    // Click still returns true.
    EXPECT_FALSE(ProgressionGame::Click(*(m.*c.button))) << c.name;
  }
}

// Capacities show as plain numbers, and the two speeds as a percentage of their starting value, so
// a new game reads 100% and one bus speed upgrade 101%.
TEST(Upgrades, TheValueTextsOfANewGame) {
  UpgradePanel panel;
  UpgradesManager& m = *panel.manager;
  EXPECT_EQ(m.StationCapacityValueText->text, "5");
  EXPECT_EQ(m.BusCapacityValueText->text, "5");
  EXPECT_EQ(m.QueueCapacityValueText->text, "5");
  // Compared through the formatter itself, so a change of the money format does not break this
  // test.
  EXPECT_EQ(m.BusTicketValueText->text, MoneyFormat::Default(panel.city().Bus.TicketCurrentProfit()));
  EXPECT_EQ(m.BusSpeedValueText->text, "100%");
  EXPECT_EQ(m.PeopleSpeedValueText->text, "100%");
  EXPECT_EQ(m.PeopleDensityValueText->text, "25.0/min");

  ASSERT_TRUE(ProgressionGame::Click(*m.BusSpeedBuyButton));
  EXPECT_EQ(m.BusSpeedValueText->text, "101%");
}

// The rule looks at the rate before rounding: 80 is a whole ten and loses its decimal, 75 is whole
// but keeps ".0", and 9.96 is not a whole ten and so reads "10.0" although it rounds to one.
TEST(Upgrades, TheAttractionReadsWithOneDecimalUnlessItIsAWholeTen) {
  const struct {
    float rate;
    const char* text;
  } cases[] = {{75, "75.0/min"}, {80, "80/min"}, {75.3f, "75.3/min"}, {2000, "2000/min"}, {9.96f, "10.0/min"}};
  for (const auto& c : cases) {
    UpgradePanel panel;
    // At level 1 the shown rate is this base value itself, so the case's number reaches the text
    // unchanged.
    panel.city().People.Parameters.DensityBaseVal = c.rate;
    panel.manager->UpdateCosts();
    EXPECT_EQ(panel.manager->PeopleDensityValueText->text, c.text) << c.rate;
  }
}

// Uses the third city so that a fixed index in the report's name would be noticed. The value is
// the level reached, 8, and not the 7 it started from.
TEST(Upgrades, AStationCapacityUpgradeIsReportedWithTheCityAndTheNewLevel) {
  AnalyticsLines analytics;
  UpgradePanel panel;
  panel.data.ActiveCityIndex = 2;
  panel.city(2).Station.StationCapacityLevel = 7;
  // The active city was changed after the panel had started, so the prices and the scene must be
  // brought over to city 2 before the click.
  panel.manager->UpdateAll();
  ASSERT_TRUE(ProgressionGame::Click(*panel.manager->StationCapacityBuyButton));
  EXPECT_EQ(panel.city(2).Station.StationCapacityLevel, 8);
  const std::vector<nlohmann::json> lines = analytics.Read();
  // A single line also shows that neither the start nor UpdateAll reports an upgrade.
  ASSERT_EQ(lines.size(), 1u);
  const nlohmann::json expected = {
      {"service", "eventlog"}, {"name", "City2StationUpg"}, {"parameter", "ToLevel"}, {"value", 8}};
  EXPECT_EQ(lines[0], expected);
}

TEST(Upgrades, TheSceneFollowsTheRecordAtTheStartAndOnceMoreASecondLater) {
  UpgradePanel panel;
  UpgradesManager& m = *panel.manager;
  // The panel's constructor has already run the first frame, so this change comes after the
  // refresh at the start and can only be picked up by the later one.
  panel.city().Bank.IsUnlocked = true;
  panel.Seconds(0.5);
  EXPECT_TRUE(UpgradePanel::Shown(m.BankConcrete));
  EXPECT_FALSE(UpgradePanel::Shown(m.BankBuilt));
  // Brings the time to about 1.1 s, just past the second refresh; at 0.5 s the scene still showed
  // the bare concrete.
  panel.Seconds(0.6);
  EXPECT_FALSE(UpgradePanel::Shown(m.BankConcrete));
  EXPECT_TRUE(UpgradePanel::Shown(m.BankBuilt));
  EXPECT_FALSE(UpgradePanel::Shown(m.BankBuyButton));
  // The late refresh only corrects what is shown. It plays no burst or sound and leaves the quests
  // alone, since nothing was bought.
  EXPECT_TRUE(panel.hooks.Take().empty());
}

}  // namespace
}  // namespace omnibus::testing
