// The air drop and the bank played as a player plays them, by test scripts on `omnibus run
// --headless --autotest` in a new game of the first city, its introduction over.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"
#include "shell/dailyrewards/ClaimedToday.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";

std::string Play(const std::string& script) {
  const test::TempFolder folder;
  const auto file = folder.Path() / "script.txt";
  std::ofstream(file) << kCityReady << script;
  // Past the introduction, which keeps the plane away until the first bus is tapped.
  std::filesystem::create_directories(folder.Path() / "data" / "userData");
  const std::string save = (folder.Path() / "data" / "userData" / "default_1.5.dat").string();
  EXPECT_EQ(RunTool({"save", "new", save}).status, 0);
  EXPECT_EQ(RunTool({"save", "set", save, "IsTutorialCompleted=1"}).status, 0);
  // Nor the daily reward's panel, which would open over the city.
  ClaimedToday(folder.Path() / "data");
  const ToolResult result =
      RunTool({"--data-dir", (folder.Path() / "data").string(), "run", "--headless", "--autotest", file.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

// The plane's first flight takes off 45 s after the city starts (at 5 s) and crosses the screen
// in 12 s: the clicks at 54 s catch it on its way.
constexpr const char* kPlaneOverhead = "wait 47\n";

TEST(RewardScript, TheFirstAirDropIsFreeAndEveryLaterOneIsPaidForWithAVideo) {
  EXPECT_EQ(Play(std::string(kPlaneOverhead) +
                 "shown TutorialArrow\nclick PlaneButton\nwait 0.1\nshown FreeButton\nshown AdButton\n"
                 "click FreeButton\nwait 0.1\nshown AirdropPanel\npref PlaneTutorial\nshown TutorialArrow\n"
                 "interactable PlaneButton\n"
                 // The cooldown lives in memory; the tutorial's end is kept.
                 "restart\n" + kCityReady + kPlaneOverhead +
                 "shown TutorialArrow\ninteractable PlaneButton\nclick PlaneButton\nwait 0.1\n"
                 "shown FreeButton\nshown AdButton\nad watch\nclick AdButton\nwait 0.1\nshown AirdropPanel\n"
                 "interactable PlaneButton\nwait 8\nshown AdRewardPanel\n"),
            "TutorialArrow=true\nFreeButton=true\nAdButton=false\n"
            "AirdropPanel=false\nPlaneTutorial=1\nTutorialArrow=false\nPlaneButton=false\n"
            "TutorialArrow=false\nPlaneButton=true\nFreeButton=false\nAdButton=true\nAirdropPanel=false\n"
            "PlaneButton=false\nAdRewardPanel=true\n");
}

TEST(RewardScript, TheBuiltBankOffersItsCollectButtonWhichTheBankPaysThrough) {
  // The city starts at 5 s; the bank's first offer comes 15 to 30 s later, and stays until taken.
  EXPECT_EQ(Play("shown Bank/CollectButton\n"
                 "set Cities[0].Bank.IsUnlocked=true\nrestart\nwait 7\nshown Bank/CollectButton\n"
                 "wait 31\nshown Bank/CollectButton\nclick Bank/CollectButton\nwait 0.1\n"
                 "shown Bank/CollectButton\nshown Bank/PopUp\nwait 2\nshown Bank/PopUp\n"),
            "Bank/CollectButton=false\nBank/CollectButton=false\nBank/CollectButton=true\n"
            "Bank/CollectButton=false\nBank/PopUp=true\nBank/PopUp=false\n");
}

}  // namespace
}  // namespace omnibus::testing
