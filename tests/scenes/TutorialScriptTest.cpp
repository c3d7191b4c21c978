// A first game's tutorial played as a new player plays it, by test scripts on `omnibus run
// --headless --autotest`: the introduction's bubbles in order, the pointing hand on the first
// bus, the tap on that bus that completes the tutorial, and a game with the tutorial completed,
// which starts without any of it.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";

/// Plays `script` on a new game of `edition` in a data folder of its own.
ToolResult Play(const std::string& script, const std::string& edition = "global") {
  const test::TempFolder folder;
  const auto file = folder.Path() / "script.txt";
  std::ofstream(file) << kCityReady << script;
  return RunTool({"--data-dir", (folder.Path() / "data").string(), "--edition", edition, "run", "--headless",
                  "--autotest", file.string()});
}

// The city starts at 5 s; the welcome shows from 6 s to 10 s, the passengers' bubble after it.
// The first bus is sent at 13 s and comes into sight at 21 s, to stop at the station at 23 s
// (a stopped bus takes no taps): the tap at 22 s catches it on its way in.
constexpr const char* kFirstGame =
    "shown Cutscene\ntext MessageText\n"
    "wait 4.5\ntext MessageText\n"
    "wait 10.5\ntext MessageText\nshown Bus_0/TutorialHand\n"
    "click Bus_0\nwait 0.1\nstate Player.IsTutorialCompleted\nshown Bus_0/TutorialHand\n"
    "wait 0.5\ntext MessageText\nwait 4\ntext MessageText\nshown Cutscene\n"
    "wait 6.5\nshown Cutscene\n";

TEST(TutorialScript, AFirstGameIsIntroducedUntilTheTapOnTheFirstBusCompletesTheTutorial) {
  const ToolResult result = Play(kFirstGame);
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "Cutscene=true\nMessageText=Welcome to your very own bus station!\n"
            "MessageText=Passengers walk in and wait inside for a bus.\n"
            "MessageText=Here it comes! Tap the bus to hurry it to the stop.\nBus_0/TutorialHand=true\n"
            "Player.IsTutorialCompleted=true\nBus_0/TutorialHand=false\n"
            "MessageText=Every passenger it picks up pays you a ticket.\n"
            "MessageText=Buy upgrades here to earn even more!\nCutscene=true\n"
            "Cutscene=false\n");
}

TEST(TutorialScript, TheChineseEditionTellsItInChinese) {
  const ToolResult result = Play(kFirstGame, "orvale");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out,
            "Cutscene=true\nMessageText=欢迎来到你自己的公交车站！\n"
            "MessageText=乘客们走进车站等车。\n"
            "MessageText=它来了！点击公交车，\\n让它快点进站。\nBus_0/TutorialHand=true\n"
            "Player.IsTutorialCompleted=true\nBus_0/TutorialHand=false\n"
            "MessageText=每位上车的乘客\\n都会付给你车票钱。\n"
            "MessageText=在这里升级，赚得更多！\nCutscene=true\n"
            "Cutscene=false\n");
}

TEST(TutorialScript, ACompletedTutorialIsSavedAndTheNextStartHasNoneOfIt) {
  // A script stops at the first object it cannot find, so each object is looked for in a run
  // of its own; the city has loaded when the flag is read back.
  for (const char* name : {"TutorialHandler", "Cutscene", "DialogHandler", "MessageText"}) {
    const ToolResult result = Play(std::string("set Player.IsTutorialCompleted=true\nrestart\n") + kCityReady +
                                   "state Player.IsTutorialCompleted\nshown " + name + "\n");
    EXPECT_EQ(result.out, "Player.IsTutorialCompleted=true\n") << name;
    EXPECT_NE(result.err.find("shown " + std::string(name) + ": no object named \"" + name + "\""), std::string::npos)
        << result.err;
  }
}

}  // namespace
}  // namespace omnibus::testing
