// Test scripts played headless against the real game, as `omnibus run --headless --autotest`
// plays them: what they print, how they fail, and that the game they drive is the player's.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

/// A data folder of its own; each Play keeps it, so a second one plays on the first one's save.
class HeadlessRun {
 public:
  // Each call is a process of its own, but all calls on one object share the `data` subfolder, so
  // what one run saved is there for the next. The script file is written anew each time.
  ToolResult Play(const std::string& script, const std::vector<std::string>& options = {}) {
    const auto file = folder_ / "script.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before the tool opens it. Opening it truncates the script an earlier call left.
    std::ofstream(file) << script;
    std::vector<std::string> arguments{"--data-dir", (folder_ / "data").string(), "run", "--headless", "--autotest",
                                       file.string()};
    // The extra options come after the script's path and so belong to `run`; `--data-dir` stands
    // before the subcommand.
    arguments.insert(arguments.end(), options.begin(), options.end());
    return RunTool(arguments);
  }
  const test::TempFolder& folder() const { return folder_; }

 private:
  test::TempFolder folder_;
};

TEST(HeadlessScript, ReadsAndChangesTheLiveGameAndReportsItsSpeed) {
  HeadlessRun run;
  // Only the reading commands print, one name=value line each, in script order. The three `set`
  // lines print nothing, so twelve commands after the wait give nine lines.
  const auto result = run.Play(std::string(kCityReady) +
                               "state CurrentBalance\n"
                               "state CurrentGemBalance\n"
                               "set CurrentBalance=1234.5\n"
                               "set CurrentGemBalance=7\n"
                               "state CurrentBalance\n"
                               "state CurrentGemBalance\n"
                               "set Cities[0].Bus.TicketLevel=4\n"
                               "state Cities[0].Bus.TicketLevel\n"
                               "state ActiveCityIndex\n"
                               "text CurrentStationQueueInfo\n"
                               "interactable SettingsButton\n"
                               "shown SettingsPanel\n");
  ASSERT_EQ(result.status, 0) << result.err;
  // The balances are the economy core's: a change in the tree alone would read back 500 and 0.
  EXPECT_EQ(result.out,
            "CurrentBalance=500\nCurrentGemBalance=0\nCurrentBalance=1234.5\nCurrentGemBalance=7\n"
            "Cities[0].Bus.TicketLevel=4\nActiveCityIndex=0\nCurrentStationQueueInfo=0/5\n"
            "SettingsButton=true\nSettingsPanel=false\n");
  // The 7.0 is the script's single wait: the commands between waits take no game time of their
  // own. The real time that follows varies and is left out of the match.
  EXPECT_TRUE(Contains(result.err, "omnibus: played 7.0 game seconds in ")) << result.err;
}

// The values are read back at three distances: at once, after a restart inside the same script,
// and at the end by a new process on the same data folder.
TEST(HeadlessScript, PreferencesItWritesOutliveARestart) {
  HeadlessRun run;
  const std::string read = "pref ScriptNote\npref ScriptCount\npref ScriptVolume\n";
  // A new key is written with its type after the colon. The last write of ScriptCount gives no
  // type and is taken as the int the key already holds, so -4 replaces 3.
  const auto result = run.Play(std::string(kCityReady) +
                               "pref ScriptNote:string=two words\n"
                               "pref ScriptCount:int=3\n"
                               "pref ScriptVolume:float=0.1\n"
                               "pref ScriptCount=-4\n" + read +
                               "restart\n" + kCityReady + read);
  ASSERT_EQ(result.status, 0) << result.err;
  const std::string values = "ScriptNote=two words\nScriptCount=-4\nScriptVolume=0.1\n";
  // The same three lines are expected twice, once from before the restart and once from after it.
  EXPECT_EQ(result.out, values + values);

  // A value that does not fit the type the key holds changes nothing.
  const auto refused = run.Play("pref ScriptCount=1.5\n");
  // Status 1 means the script was well formed and failed while playing; a script that cannot be
  // read ends with 2, as ABadScriptIsRefusedBeforeAnythingPlays checks.
  EXPECT_EQ(refused.status, 1);
  EXPECT_TRUE(Contains(refused.err, "autotest line 1: pref ScriptCount: \"1.5\" is not a whole number")) << refused.err;
  // Another process still reads -4, so the refused 1.5 neither replaced nor removed the stored
  // value.
  EXPECT_EQ(run.Play("pref ScriptCount\n").out, "ScriptCount=-4\n");
}

// The script moves the clock while the game has no focus, so the hour costs no waiting. In
// numbers, 200 a minute for 60 minutes is 12000, and 2 % of that is the 240 in the text. The
// expected text holds a backslash and an n where the panel breaks its lines, which keeps the
// answer on one line of output.
TEST(HeadlessScript, TimeAwayFromTheGamePaysOfflineEarningsOnTheWelcomeBackPanel) {
  HeadlessRun run;
  // Losing and regaining focus at once is no time away; an hour on the clock in between is.
  const auto result = run.Play(std::string(kCityReady) +
                               "focus false\nfocus true\nwait 0.5\nshown WelcomeBackPanel\n"
                               "focus false\nclock +3600\nfocus true\nwait 0.5\nshown WelcomeBackPanel\n"
                               "text IdleRewardsInfoText\n");
  ASSERT_EQ(result.status, 0) << result.err;
  // 200 a minute for an hour, at the offline share of 2 %.
  EXPECT_EQ(result.out,
            "WelcomeBackPanel=false\nWelcomeBackPanel=true\n"
            "IdleRewardsInfoText=You got\\n<size=72><sprite=0>240</size>\\noffline earnings!\n");
}

TEST(HeadlessScript, KeysReachTheGameAsTheKeyboardsDo) {
  HeadlessRun run;
  // Escape has to close the panel the click opened, so the panel is first shown to be open;
  // otherwise the later false would prove nothing. F11 must then be accepted as a key without
  // bringing the panel back.
  const auto result = run.Play(std::string(kCityReady) +
                               "click SettingsButton\nwait 0.5\nshown SettingsPanel\n"
                               "key Escape\nwait 0.5\nshown SettingsPanel\n"
                               "key F11\nwait 0.1\nshown SettingsPanel\n");
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "SettingsPanel=true\nSettingsPanel=false\nSettingsPanel=false\n");
}

TEST(HeadlessScript, NamesAPathOfAncestorsWhereANameIsNotUnique) {
  HeadlessRun run;
  // The last two commands reach the same button: a path may leave out ancestors in between, here
  // BottomBar, as long as what it names is unique.
  const auto named = run.Play(std::string(kCityReady) +
                              "shown Bus_1/SmallBus\n"
                              "interactable MainScreen/SettingsButton\n"
                              "shown MainScreen/BottomBar/SettingsButton\n");
  ASSERT_EQ(named.status, 0) << named.err;
  // The second bus waits inactive until the fleet grows: an inactive object is named all the same.
  EXPECT_EQ(named.out, "Bus_1/SmallBus=false\nMainScreen/SettingsButton=true\nMainScreen/BottomBar/SettingsButton=true\n");

  // Three ways a name can fail: it fits several objects, it fits none but resembles one, or the
  // object exists under other ancestors. Each message lists paths that would work.
  const struct {
    const char* command;
    const char* says;
  } refused[] = {
      {"shown SmallBus", "shown SmallBus: \"SmallBus\" names 5 objects: Bus_0/SmallBus, Bus_1/SmallBus"},
      {"text SettingsButtn", "text SettingsButtn: no object named \"SettingsButtn\"; similar names: "
                             "MainScreen/BottomBar/SettingsButton"},
      {"click TopBar/SettingsButton", "click TopBar/SettingsButton: no object named \"TopBar/SettingsButton\"; objects named \"SettingsButton\": "
                                      "MainScreen/BottomBar/SettingsButton"},
  };
  for (const auto& c : refused) {
    const auto result = run.Play(std::string(kCityReady) + c.command + "\nstate CurrentBalance\n");
    EXPECT_EQ(result.status, 1) << c.command;
    EXPECT_TRUE(Contains(result.err, std::string("autotest line 2: ") + c.says)) << result.err;
    EXPECT_EQ(result.out, "") << "the script stops at the failure";
  }
}

TEST(HeadlessScript, AClickAPlayerCouldNotMakeFailsSayingWhy) {
  HeadlessRun run;
  const struct {
    const char* script;
    const char* says;
  } cases[] = {
      {"click SettingsPanelClose\n", "click SettingsPanelClose: hidden: MainScreen/DialogPanels/SettingsPanel is inactive"},
      {"click SettingsButton\nwait 0.5\nclick MapButton\n",
       "click MapButton: covered by MainScreen/DialogPanels/SettingsPanel/SettingsPanelBackdrop"},
      {"click CurrentBalanceText\n", "click CurrentBalanceText: not interactable: it has no button"},
      {"screenshot shot.png\n", "screenshot shot.png: screenshot needs the window"},
      {"expect-shown SettingsPanel true\n", "expect-shown SettingsPanel: wanted true, saw false"},
  };
  for (const auto& c : cases) {
    const auto result = run.Play(std::string(kCityReady) + c.script);
    EXPECT_EQ(result.status, 1) << c.script;
    EXPECT_TRUE(Contains(result.err, c.says)) << result.err;
  }
}

TEST(HeadlessScript, ABadScriptIsRefusedBeforeAnythingPlays) {
  HeadlessRun run;
  const auto result = run.Play(std::string(kCityReady) + "state CurrentBalance\nfly away\n");
  EXPECT_EQ(result.status, 2);
  EXPECT_TRUE(Contains(result.err, "script.txt: line 3: unknown command \"fly\"")) << result.err;
  EXPECT_EQ(result.out, "");
  // The window refuses it the same way, before it opens.
  std::ofstream(run.folder() / "window.txt") << "key Esc\n";
  // Without `run --headless` the same script option goes to the windowed game, which must end with
  // status 2 as well.
  const auto window = RunTool({"--data-dir", (run.folder() / "data").string(), "--autotest", (run.folder() / "window.txt").string()});
  EXPECT_EQ(window.status, 2);
  EXPECT_TRUE(Contains(window.err, "line 1: key Esc: no key of that name")) << window.err;

  // A known command with a wrong argument counts as a bad script too, and is refused with 2 rather
  // than failing with 1 once reached.
  const auto advert = run.Play(std::string(kCityReady) + "ad later\n");
  EXPECT_EQ(advert.status, 2);
  EXPECT_TRUE(Contains(advert.err, "line 2: ad needs watch, close or fail, found \"later\"")) << advert.err;

  // The script is good in each of these runs, so the status 2 comes from the option alone. City 9
  // is refused for its number: the next test plays with `--city 3`.
  for (const std::vector<std::string>& options : {std::vector<std::string>{"--seconds", "5"}, {"--golden-bus"},
                                                 {"--set", "Player.Level=2"}, {"--city", "9"}}) {
    EXPECT_EQ(run.Play(kCityReady, options).status, 2) << options.front();
  }
}

TEST(HeadlessScript, ACityAskedForIsPlayedAndMadeActiveAndARestartReturnsToIt) {
  HeadlessRun run;
  // A new game starts in city 0, as the first test reads, so a 3 can only come from the option.
  // The second reading follows a restart and needs its own wait for the city.
  const auto result = run.Play(std::string(kCityReady) + "state ActiveCityIndex\nrestart\n" + kCityReady +
                                   "state ActiveCityIndex\n",
                               {"--city", "3", "--seed", "9"});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, "ActiveCityIndex=3\nActiveCityIndex=3\n");
}

}  // namespace
}  // namespace omnibus::testing
