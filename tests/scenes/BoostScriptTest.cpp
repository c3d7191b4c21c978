// The profit boost played as a player meets it, by test scripts on `omnibus run --headless
// --autotest` in a new game of the first city: the panel's button at the edges of its labels in
// both languages, and the ticket values once the boost runs out.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";

/// Plays `script` on a new game in a data folder of its own; fails the test unless it ran
/// through.
std::string Play(const std::string& script) {
  const test::TempFolder folder;
  const auto file = folder.Path() / "script.txt";
  std::ofstream(file) << kCityReady << script;
  const ToolResult result = RunTool({"--data-dir", (folder.Path() / "data").string(), "--edition", "global", "run",
                                     "--headless", "--autotest", file.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

TEST(BoostScript, ThePanelButtonSaysWhatAnotherAdvertWouldStillAdd) {
  // Each boost is set with the panel open and read a few frames later, so it has counted down
  // by a fraction of a second: 25200 reads as just under it.
  const struct {
    const char* boost;
    const char* language;
    const char* label;
    bool interactable;
  } cases[] = {
      {"25200", "en", "ADD 2 HOURS", true},  {"25200.5", "en", "MAX TIMER", true},
      {"27000", "en", "MAX TIMER", true},    {"27000.5", "en", "MAXED", false},
      {"25200", "zh", "增加2小时", true},    {"25200.5", "zh", "计时", true},
      {"27000", "zh", "计时", true},         {"27000.5", "zh", "最大", false},
      // A language the panel has no words for keeps the label it had, though the button opens up.
      {"25200", "fr", "最大", true},
  };
  std::string script = "click ProfitBoostButton\nwait 0.1\n";
  std::string expected;
  for (const auto& c : cases) {
    script += std::string("pref Language=") + c.language + "\nset Boosts.ProfitBoostDuration=" + c.boost +
              "\nwait 0.05\ntext AddProfitBoostButtonText\ninteractable AddProfitBoostButton\n";
    expected += std::string("AddProfitBoostButtonText=") + c.label + "\nAddProfitBoostButton=" +
                (c.interactable ? "true" : "false") + "\n";
  }
  EXPECT_EQ(Play(script), expected);
}

TEST(BoostScript, TheTicketValueLosesItsDoublingOnceTheBoostRunsOut) {
  // Restarted with the boost in the save, so the upgrade sheet is written with it.
  EXPECT_EQ(Play("set Boosts.ProfitBoostDuration=20\nrestart\nwait 7\n"
                 "text BusTicketValueText\nshown ProfitBoostTimerObj\nwait 20\n"
                 "state Boosts.ProfitBoostDuration\ntext BusTicketValueText\nshown ProfitBoostTimerObj\n"),
            "BusTicketValueText=<sprite=0>20\nProfitBoostTimerObj=true\n"
            "Boosts.ProfitBoostDuration=0\nBusTicketValueText=<sprite=0>10\nProfitBoostTimerObj=false\n");
}

}  // namespace
}  // namespace omnibus::testing
