// The upgrade sheet, the pad panels and the level row played as a player plays them, by test
// scripts on `omnibus run --headless --autotest` in a new game of the first city; the values and
// prices read back are those the formulas of the city's records give.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";

/// Plays `script` on a new game in a data folder of its own; fails the test unless it ran through.
std::string Play(const std::string& script) {
  const test::TempFolder folder;
  const auto file = folder.Path() / "script.txt";
  std::ofstream(file) << kCityReady << script;
  const ToolResult result =
      RunTool({"--data-dir", (folder.Path() / "data").string(), "run", "--headless", "--autotest", file.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

TEST(UpgradeScript, TheSheetOpensByItsButtonTheUKeyAndTheStationAndEscClosesIt) {
  EXPECT_EQ(Play("click UpgradeButton\nwait 0.1\nshown UpgradePanel\n"
                 "key Escape\nwait 0.1\nshown UpgradePanel\n"
                 "key U\nwait 0.1\nshown UpgradePanel\n"
                 "click UpgradePanelClose\nwait 0.1\nshown UpgradePanel\n"
                 "click StationBuilding1\nwait 0.1\nshown UpgradePanel\n"
                 // The strip of dimmed world between the top bar and the sheet.
                 "tap 270 195\nwait 0.1\nshown UpgradePanel\n"),
            "UpgradePanel=true\nUpgradePanel=false\nUpgradePanel=true\nUpgradePanel=false\n"
            "UpgradePanel=true\nUpgradePanel=false\n");
}

TEST(UpgradeScript, EachLineBuysOneLevelAtItsPriceAndShowsTheNextValueAndPrice) {
  // From a new game: station and bus capacity 5 -> 6 (next 100 x 1.35), the ticket 8.928 x 1.12^2
  // (next 17.24138 x 1.17^3), the bus speed 101 % (next 150 x 1.25^3), the attraction
  // 25 x 2^0.617 a minute (next 100 x 1.2^3), the waiting area 5 -> 6 (next 16 x 1.75^3) and the
  // walking speed (next 18 x 2.5^3).
  EXPECT_EQ(Play("set CurrentBalance=1000000\nclick UpgradeButton\nwait 0.1\n"
                 "click StationCapacityBuyButton\nclick BusTicketBuyButton\nclick BusSpeedBuyButton\n"
                 "click BusCapacityBuyButton\nclick PeopleDensityBuyButton\nclick QueueCapacityBuyButton\n"
                 "click PeopleSpeedBuyButton\n"
                 "text StationCapacityValueText\ntext StationCapacityPrice\n"
                 "text BusTicketValueText\ntext BusTicketPrice\n"
                 "text BusSpeedValueText\ntext BusSpeedPrice\n"
                 "text BusCapacityValueText\ntext BusCapacityPrice\n"
                 "text PeopleDensityValueText\ntext PeopleDensityPrice\n"
                 "text QueueCapacityValueText\ntext QueueCapacityPrice\n"
                 "text PeopleSpeedPrice\n"
                 "state Cities[0].People.SpeedLevel\nstate CurrentBalance\n"),
            "StationCapacityValueText=6\nStationCapacityPrice=<sprite=0>135\n"
            "BusTicketValueText=<sprite=0>11.2\nBusTicketPrice=<sprite=0>27.6\n"
            "BusSpeedValueText=101%\nBusSpeedPrice=<sprite=0>293\n"
            "BusCapacityValueText=6\nBusCapacityPrice=<sprite=0>135\n"
            "PeopleDensityValueText=38.3/min\nPeopleDensityPrice=<sprite=0>172.8\n"
            "QueueCapacityValueText=6\nQueueCapacityPrice=<sprite=0>85.8\n"
            "PeopleSpeedPrice=<sprite=0>281.3\n"
            "Cities[0].People.SpeedLevel=2\nCurrentBalance=999236.5232766494\n");
}

TEST(UpgradeScript, TheSelectorBuysTenLevelsOrAsManyAsTheMoneyAffords) {
  // Ten station levels from level 1 cost 100 x (1.35^10 - 1) / 0.35; MAX buys bus speed until
  // the balance runs short, and x1 prices the single next level again.
  EXPECT_EQ(Play("set CurrentBalance=1000000000\nclick UpgradeButton\nwait 0.1\n"
                 "click BulkX10\nwait 0.1\ntext StationCapacityPrice\nclick StationCapacityBuyButton\n"
                 "state Cities[0].Station.StationCapacityLevel\ntext StationCapacityValueText\nstate CurrentBalance\n"
                 "click BulkMax\nwait 0.1\nclick BusSpeedBuyButton\nstate Cities[0].Bus.SpeedLevel\n"
                 "click BulkX1\nwait 0.1\ntext BusSpeedPrice\n"),
            "StationCapacityPrice=<sprite=0>5.4K\nCities[0].Station.StationCapacityLevel=11\n"
            "StationCapacityValueText=15\nCurrentBalance=999994540.9840376\n"
            "Cities[0].Bus.SpeedLevel=63\nBusSpeedPrice=<sprite=0>238.9M\n");
}

TEST(UpgradeScript, TheGasTanksGoUpInOrderFromTheSheetAndFromTheirPads) {
  EXPECT_EQ(Play("set CurrentBalance=100000000\nclick UpgradeButton\nwait 0.1\n"
                 "text GasTankPrice\nclick GasTankBuyButton\nwait 0.1\n"
                 "text GasTankPrice\nshown GasTank1Built\nshown GasTank2Built\n"
                 "click UpgradePanelClose\nwait 0.1\n"
                 // The first tank's pad is gone, the second one sells the second tank.
                 "click GasTank2Concrete\nwait 0.1\nshown BuildGasTank2Panel\ntext BuildGasTank2Price\n"
                 "click BuildGasTank2BuyButton\nwait 0.1\nshown BuildGasTank2Panel\nshown GasTank2Built\n"
                 "click UpgradeButton\nwait 0.1\nshown GasTankBuyButton\ntext GasTankDone\n"
                 "state CurrentBalance\n"),
            "GasTankPrice=<sprite=0>179K\nGasTankPrice=<sprite=0>12.5M\nGasTank1Built=true\nGasTank2Built=false\n"
            "BuildGasTank2Panel=true\nBuildGasTank2Price=<sprite=0>12.5M\n"
            "BuildGasTank2Panel=false\nGasTank2Built=true\n"
            "GasTankBuyButton=false\nGasTankDone=Built\nCurrentBalance=87321000\n");
}

TEST(UpgradeScript, ASecondPadTappedFirstOffersTheFirstTankAndABuiltPadOpensNothing) {
  EXPECT_EQ(Play("set CurrentBalance=100000000\n"
                 "click GasTank2Concrete\nwait 0.1\nshown BuildGasTank1Panel\n"
                 "click BuildGasTank1BuyButton\nwait 0.1\nshown BuildGasTank1Panel\nshown GasTank1Concrete\n"
                 "click BankConcrete\nwait 0.1\nshown BuildBankPanel\ntext BuildBankPrice\n"
                 "click BuildBankBuyButton\nwait 0.1\nshown BankBuilt\n"
                 "click BankBuilt\nwait 0.1\nshown BuildBankPanel\nshown UpgradePanel\n"),
            "BuildGasTank1Panel=true\nBuildGasTank1Panel=false\nGasTank1Concrete=false\n"
            "BuildBankPanel=true\nBuildBankPrice=<sprite=0>1.4M\nBankBuilt=true\n"
            "BuildBankPanel=false\nUpgradePanel=false\n");
}

TEST(UpgradeScript, TheFifthStationGradeBuysTheLastBuildingAndTheLineSaysTopGrade) {
  EXPECT_EQ(Play("set Cities[0].Station.StationBuildingType=5\nrestart\nwait 7\nshown StationBuilding5\n"
                 "set CurrentBalance=1e15\nclick UpgradeButton\nwait 0.1\ntext NextStationPrice\n"
                 "click NextStationBuyButton\nwait 0.1\nshown StationBuilding5\nshown StationBuilding6\n"
                 "shown NextStationBuyButton\ntext NextStationDone\nstate Cities[0].Station.StationBuildingType\n"),
            "StationBuilding5=true\nNextStationPrice=<sprite=0>33.7B\nStationBuilding5=false\nStationBuilding6=true\n"
            "NextStationBuyButton=false\nNextStationDone=Top grade\nCities[0].Station.StationBuildingType=6\n");
}

TEST(UpgradeScript, ACappedLineIsHiddenForGoodUntilTheCityLoadsAgain) {
  // Level 496 gives the bus 500 seats, the most there are: the line's button is gone and stays
  // gone when the record is set back below the cap, until a restart loads the city again.
  EXPECT_EQ(Play("set Cities[0].Bus.CapacityLevel=495\nset CurrentBalance=1e300\nclick UpgradeButton\nwait 1.5\n"
                 "shown BusCapacityBuyButton\nclick BusCapacityBuyButton\nwait 0.1\n"
                 "text BusCapacityValueText\nshown BusCapacityBuyButton\ntext BusCapacityDone\n"
                 "set Cities[0].Bus.CapacityLevel=3\nclick BusTicketBuyButton\nwait 1.5\n"
                 "shown BusCapacityBuyButton\n"
                 "restart\nwait 7\nclick UpgradeButton\nwait 0.1\nshown BusCapacityBuyButton\n"),
            "BusCapacityBuyButton=true\nBusCapacityValueText=500\nBusCapacityBuyButton=false\n"
            "BusCapacityDone=MAX\nBusCapacityBuyButton=false\nBusCapacityBuyButton=true\n");
}

TEST(UpgradeScript, AFullLevelBarLevelsUpAndItsPanelPaysTheReward) {
  // A saved full bar shows the level-up button at once; the reward is 36 s of the income of 200
  // a minute.
  EXPECT_EQ(Play("shown LevelUpButton\ntext PlayerLevelText\ntext RankText\n"
                 "set Player.CurrentProgress=1\nrestart\nwait 7\n"
                 "shown LevelUpButton\nclick LevelUpButton\nwait 0.1\n"
                 "shown LevelUpButton\ntext PlayerLevelText\nshown LevelUpPanel\ntext LevelUpRewardInfoText\n"
                 "click LevelUpCollect\nwait 0.1\nshown LevelUpPanel\nstate Player.Level\nstate CurrentBalance\n"),
            "LevelUpButton=false\nPlayerLevelText=Level 1\nRankText=Newbie Driver\n"
            "LevelUpButton=true\nLevelUpButton=false\nPlayerLevelText=Level 2\nLevelUpPanel=true\n"
            "LevelUpRewardInfoText=You got\\n<size=72><sprite=0>120</size>\\nfor leveling up!\n"
            "LevelUpPanel=false\nPlayer.Level=2\nCurrentBalance=619.9924344337029\n");
}

}  // namespace
}  // namespace omnibus::testing
