// The upgrade sheet, the pad panels and the level row inside a real city, driven as a player
// drives them: buttons clicked through the UI, keys pressed, the world tapped through the camera.

#include "CityPlay.h"

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/InputFeed.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "progression/levels/PlayerLevelHandler.h"
#include "progression/purchase/BuyButton.h"
#include "progression/upgrades/UpgradeLines.h"
#include "progression/upgrades/UpgradesManager.h"
#include "shell/main/GameUI.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace omnibus::testing {
namespace {

// Plays a whole seeded city and checks that the upgrade sheet, the pad panels and the level row
// agree with the live city record and balance. Input goes in through the UI system or the input
// feed, and the results are read back from named widgets and from the records behind LiveCity and
// LiveEconomy. The key, tap and funding helpers each run a frame, while a click runs none, so a
// test adds a frame itself where a widget appears later. The manager singletons belong to the
// running city, so a City must exist before they are used.
struct City : CityPlay {
  explicit City(const CityRunSettings& settings = Seeded(1)) : CityPlay(settings) { Seconds(0.5); }

  World& world() { return run->world(); }
  InputFeed& input() { return world().system<InputFeed>(); }
  bool Shown(const std::string& name) { return world().Find(name) != nullptr; }
  /// Clicks as a finger does; what the click changed shows at once, widgets that follow it
  /// (the stand-ins of gone buttons) on the next frame.
  bool Click(const std::string& name) { return world().system<UiSystem>().ClickByName(name); }
  // A missing widget throws with its name instead of dereferencing null. The object must carry a
  // Text, and the reference points into that component, so use it before the widget changes or
  // goes.
  const std::string& TextOf(const std::string& name) {
    GameObject* object = world().Find(name);
    if (object == nullptr) throw std::logic_error(name + " is not shown");
    return object->GetComponent<Text>()->text;
  }
  // Press and release are both fed before the single frame, so the feed has to report a key that
  // is already up again when the frame reads it.
  void Key(KeyCode key) {
    input().SetKey(key, true);
    input().SetKey(key, false);
    run->Frame();
  }
  /// A quick tap on the world point, as a finger gives it.
  void Tap(Vector3 at) {
    // The position is set before the press so that the press lands on the projected point, which
    // has to be in the camera's view.
    input().SetMousePosition(Camera::main()->WorldToScreenPoint(at));
    input().SetMouseButton(0, true);
    input().SetMouseButton(0, false);
    run->Frame();
  }
  /// Halfway up the front wall of the station's first building.
  static Vector3 StationFront() {
    // The offset starts from the building's own position: one at (10, 0, 5) is tapped at (10, 2,
    // 1.1).
    return UpgradesManager::instance->StationBuilding1->transform().position() + Vector3{0, 2, -3.9f};
  }
  static Vector3 PadOf(GameObject* concrete) { return concrete->transform().position(); }
  /// Opens the upgrade sheet and lets a frame pass, as a finger needs before its next click.
  void OpenSheet() {
    // ASSERT_TRUE needs a void function, and a failure leaves only this helper; the calling test
    // runs on.
    ASSERT_TRUE(Click("UpgradeButton"));
    run->Frame();
  }
  // Replaces the balance instead of adding to it.
  void Fund(double amount) {
    LiveEconomy().SetBalance(amount);
    run->Frame();
  }
};

TEST(UpgradePanel, OpensByItsButtonTheUKeyOrATapOnTheStationAndClosesEveryWay) {
  City screen;
  const struct {
    const char* name;
    std::function<void(City&)> open;
  } openers[] = {
      {"UpgradeButton", [](City& s) { s.Click("UpgradeButton"); }},
      {"the U key", [](City& s) { s.Key(KeyCode::U); }},
      {"a tap on the station", [](City& s) { s.Tap(City::StationFront()); }},
  };
  // The last closer leaves a dialog open in place of the sheet, which the loop has to clear
  // afterwards.
  const struct {
    const char* name;
    std::function<void(City&)> close;
  } closers[] = {
      {"the ✕", [](City& s) { s.Click("UpgradePanelClose"); }},
      {"Esc", [](City& s) { s.Key(KeyCode::Escape); }},
      {"the backdrop", [](City& s) { s.Click("UpgradePanelBackdrop"); }},
      {"a dialog panel opening", [](City&) { GameUI::instance->ShowLevelUpPanel(); }},
  };
  for (const auto& opener : openers) {
    for (const auto& closer : closers) {
      // A sheet left open would let the next opener pass without doing anything, so the test stops
      // here.
      ASSERT_FALSE(screen.Shown("UpgradePanel"));
      opener.open(screen);
      EXPECT_TRUE(screen.Shown("UpgradePanel")) << opener.name;
      closer.close(screen);
      EXPECT_FALSE(screen.Shown("UpgradePanel")) << opener.name << ", closed by " << closer.name;
      // Without this the level-up dialog would still be open in the next round and keep the sheet
      // from opening.
      GameUI::instance->DialogClose();
    }
  }
  // An open dialog is answered first: neither the key nor a tap opens the sheet over it.
  GameUI::instance->OpenDialogPanel(GameUI::State::SettingsPanel);
  screen.Key(KeyCode::U);
  screen.Tap(City::StationFront());
  EXPECT_FALSE(screen.Shown("UpgradePanel"));
  EXPECT_TRUE(screen.Shown("SettingsPanel"));
}

TEST(UpgradePanel, EveryButtonBuysItsOwnLineAndChargesItsPrice) {
  City screen;
  screen.Fund(1e15);
  screen.OpenSheet();
  NewCityModel& city = LiveCity();
  // The readers capture the live record by reference and return double, so levels and unlock flags
  // share one check: a flag goes from 0 to 1, and the two tanks' sum rises by 1 for the first
  // tank.
  const struct {
    const char* button;
    std::function<double()> read;
  } cases[] = {
      {"StationCapacityBuyButton", [&] { return city.Station.StationCapacityLevel; }},
      {"BusTicketBuyButton", [&] { return city.Bus.TicketLevel; }},
      {"BusSpeedBuyButton", [&] { return city.Bus.SpeedLevel; }},
      {"BusCapacityBuyButton", [&] { return city.Bus.CapacityLevel; }},
      {"PeopleDensityBuyButton", [&] { return city.People.DensityLevel; }},
      {"QueueCapacityBuyButton", [&] { return city.Station.QueueCapacityLevel; }},
      {"PeopleSpeedBuyButton", [&] { return city.People.SpeedLevel; }},
      {"NextStationBuyButton", [&] { return city.Station.StationBuildingType; }},
      {"GasTankBuyButton", [&] { return city.GasTank1.IsUnlocked + city.GasTank2.IsUnlocked; }},
      {"BankBuyButton", [&] { return city.Bank.IsUnlocked; }},
      {"FoodStallBuyButton", [&] { return city.FoodStall.IsUnlocked; }},
      {"BillboardBuyButton", [&] { return city.Billboard.IsUnlocked; }},
      {"TreesBuyButton", [&] { return city.Trees.IsUnlocked; }},
      {"DecorationsBuyButton", [&] { return city.Decorations.IsUnlocked; }},
  };
  for (const auto& c : cases) {
    const double before = c.read();
    const double balance = LiveEconomy().CurrentBalance;
    // Read before the click, because the purchase moves the button on to the next price.
    const double price = screen.world().Find(c.button)->GetComponent<BuyButton>()->_amount;
    ASSERT_TRUE(screen.Click(c.button)) << c.button;
    EXPECT_EQ(c.read(), before + 1) << c.button;
    // Exact equality holds because the test does the same subtraction and no frame runs in between
    // to bring in income.
    EXPECT_EQ(LiveEconomy().CurrentBalance, balance - price) << c.button;
  }
  // The value texts and prices follow the new levels.
  EXPECT_EQ(screen.TextOf("StationCapacityValueText"), std::to_string(city.Station.StationCapacityCurrentVal()));
  // No frame has run since the last click, so the purchases themselves must have refreshed these
  // texts.
  EXPECT_EQ(screen.TextOf("BusCapacityValueText"), std::to_string(city.Bus.CapacityCurrentVal()));
  EXPECT_EQ(screen.TextOf("BusTicketValueText"), MoneyFormat::Default(city.Bus.TicketCurrentProfit()));
  EXPECT_EQ(screen.TextOf("StationCapacityPrice"), MoneyFormat::Default(city.Station.StationCapacityNextCost()));
  EXPECT_EQ(screen.TextOf("BusTicketPrice"), MoneyFormat::Default(city.Bus.TicketNextCost()));
}

TEST(UpgradePanel, TheGasTanksGoUpInOrderAndTheBuiltOnesSayBuilt) {
  City screen;
  screen.Fund(1e9);
  screen.OpenSheet();
  const NewCityModel& city = LiveCity();
  EXPECT_EQ(screen.TextOf("GasTankPrice"), MoneyFormat::Default(city.GasTank1.Cost));
  ASSERT_TRUE(screen.Click("GasTankBuyButton"));
  EXPECT_TRUE(city.GasTank1.IsUnlocked);
  EXPECT_FALSE(city.GasTank2.IsUnlocked);
  EXPECT_TRUE(screen.Shown("GasTank1Built"));
  EXPECT_FALSE(screen.Shown("GasTank1Concrete"));
  EXPECT_EQ(screen.TextOf("GasTankPrice"), MoneyFormat::Default(city.GasTank2.Cost));
  // The finished label has to wait while the second tank is still for sale.
  EXPECT_FALSE(screen.Shown("GasTankDone"));

  ASSERT_TRUE(screen.Click("GasTankBuyButton"));
  EXPECT_TRUE(city.GasTank2.IsUnlocked);
  EXPECT_TRUE(screen.Shown("GasTank2Built"));
  EXPECT_FALSE(screen.Shown("GasTankBuyButton"));
  // The label standing in for the button appears a frame later; without this frame TextOf would
  // throw.
  screen.run->Frame();
  EXPECT_EQ(screen.TextOf("GasTankDone"), "Built");
}

TEST(UpgradePanel, ACappedLineLosesItsButtonForGoodAndSaysMax) {
  City screen;
  NewCityModel& city = LiveCity();
  // One level below the cap, then that level bought.
  while (true) {
    // The level is raised on a copy, so the cap is seen one step early. With the cap at 496, the
    // copy reaches it while the live level is 495, and the loop stops there.
    NewCityModel next = city;
    RaiseLevel(UpgradeLine::BusCapacity, next);
    if (IsAtCap(UpgradeLine::BusCapacity, next)) break;
    city.Bus.CapacityLevel = next.Bus.CapacityLevel;
  }
  // The level was written straight into the record, so the button must be repriced before its
  // amount is used as the balance.
  UpgradesManager::instance->UpdateAll();
  // Funds exactly the price, so a purchase that leaves nothing over must also go through.
  screen.Fund(UpgradesManager::instance->BusCapacityBuyButton->_amount);
  screen.OpenSheet();
  ASSERT_TRUE(screen.Click("BusCapacityBuyButton"));
  EXPECT_FALSE(screen.Shown("BusCapacityBuyButton"));
  screen.run->Frame();
  EXPECT_EQ(screen.TextOf("BusCapacityDone"), "MAX");
  // Even with the line below its cap again, the button stays away until the scene reloads.
  city.Bus.CapacityLevel = 1;
  UpgradesManager::instance->UpdateAll();
  // Leaves time for a later refresh to bring the button back, beyond the immediate update.
  screen.Seconds(1.5);
  EXPECT_FALSE(screen.Shown("BusCapacityBuyButton"));
  // Another line's button is still there, so the missing one is not explained by a closed sheet.
  EXPECT_TRUE(screen.Shown("StationCapacityBuyButton"));
}

TEST(PadPanels, AnEmptyPadOpensItsPanelWhoseButtonBuildsItAndABuiltOneOpensNothing) {
  City screen;
  screen.Fund(1e9);
  UpgradesManager& upgrades = *UpgradesManager::instance;
  NewCityModel& city = LiveCity();
  // The positions are taken up front because building hides the concrete, and built pads are
  // tapped again later.
  const Vector3 tank1 = City::PadOf(upgrades.GasTank1Concrete);
  const Vector3 tank2 = City::PadOf(upgrades.GasTank2Concrete);
  const Vector3 bank = City::PadOf(upgrades.BankConcrete);
  // The order matters, as each row relies on what earlier rows built: the second pad sells the
  // first tank, then its own.
  const struct {
    const char* name;
    Vector3 tapped;
    const char* panel;  ///< Opened by the tap; nullptr for none.
    const char* buy;
    GameObject* built;
  } cases[] = {
      {"the second pad before the first tank", tank2, "BuildGasTank1Panel", "BuildGasTank1BuyButton",
       upgrades.GasTank1Built},
      {"the first pad, built", tank1, nullptr, nullptr, nullptr},
      {"the second pad", tank2, "BuildGasTank2Panel", "BuildGasTank2BuyButton", upgrades.GasTank2Built},
      {"the bank's pad", bank, "BuildBankPanel", "BuildBankBuyButton", upgrades.BankBuilt},
      {"the bank, built", bank, nullptr, nullptr, nullptr},
  };
  for (const auto& c : cases) {
    screen.Tap(c.tapped);
    // Tap has already run one frame; this one lets the opened panel settle before its button is
    // clicked.
    screen.run->Frame();
    EXPECT_EQ(GameUI::StateName(GameUI::instance->CurrentState), c.panel != nullptr ? c.panel : "Main") << c.name;
    if (c.panel == nullptr) continue;
    const double balance = LiveEconomy().CurrentBalance;
    const double price = screen.world().Find(c.buy)->GetComponent<BuyButton>()->_amount;
    // A price of 0 would let the balance check below pass without any charge.
    EXPECT_GT(price, 0) << c.name;
    ASSERT_TRUE(screen.Click(c.buy)) << c.name;
    EXPECT_EQ(LiveEconomy().CurrentBalance, balance - price) << c.name;
    EXPECT_FALSE(screen.Shown(c.panel)) << c.name;
    EXPECT_TRUE(c.built->activeSelf()) << c.name;
  }
  EXPECT_TRUE(city.GasTank1.IsUnlocked && city.GasTank2.IsUnlocked && city.Bank.IsUnlocked);
}

TEST(LevelRow, AFullBarShowsLevelUpWhoseRewardIsCollectedOnItsPanel) {
  City screen;
  PlayerLevelHandler& levels = *PlayerLevelHandler::instance;
  EXPECT_EQ(screen.TextOf("PlayerLevelText"), "Level 1");
  EXPECT_EQ(screen.TextOf("RankText"), "Newbie Driver");
  EXPECT_FALSE(screen.Shown("LevelUpButton"));
  // Adds the whole target at once, enough to fill the bar from any starting progress.
  LiveEconomy().AddToBalance(levels.targetBalance, true);
  screen.Seconds(2.5);
  ASSERT_TRUE(screen.Shown("LevelUpButton"));

  ASSERT_TRUE(screen.Click("LevelUpButton"));
  EXPECT_EQ(screen.TextOf("PlayerLevelText"), "Level 2");
  ASSERT_TRUE(screen.Shown("LevelUpPanel"));
  screen.run->Frame();
  // Calculated after the level has risen, so it must match the reward the panel shows for the new
  // level.
  const double reward = levels.CalculateReward();
  EXPECT_EQ(screen.TextOf("LevelUpRewardInfoText"),
            "You got\n<size=72>" + MoneyFormat::Default(reward) + "</size>\nfor leveling up!");
  const double balance = LiveEconomy().CurrentBalance;
  ASSERT_TRUE(screen.Click("LevelUpCollect"));
  EXPECT_FALSE(screen.Shown("LevelUpPanel"));
  // The tolerance scales with the balance: at 1,000 it allows 0.000001, enough for rounding but
  // not for a missing reward.
  EXPECT_NEAR(LiveEconomy().CurrentBalance, balance + reward, 1e-9 * balance);
}

}  // namespace
}  // namespace omnibus::testing
