// The air drop and the bank played as a player plays them, by test scripts on `omnibus run
// --headless --autotest` in a new game of the first city.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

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
  const ToolResult result =
      RunTool({"--data-dir", (folder.Path() / "data").string(), "run", "--headless", "--autotest", file.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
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
