// The profit boost played as a player meets it, by test scripts on `omnibus run --headless
// --autotest` in a new game of the first city: the panel's button at the edges of its labels in
// both languages, its adverts, and the ticket values once the boost runs out.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";

struct Played {
  std::string out;
  std::string analytics;  ///< The analytics lines the game wrote.
};

/// Plays `script` on a new game in a data folder of its own; fails the test unless it ran
/// through.
Played PlayWithEvents(const std::string& script) {
  const test::TempFolder folder;
  const auto file = folder.Path() / "script.txt";
  std::ofstream(file) << kCityReady << script;
  const auto data = folder.Path() / "data";
  const ToolResult result =
      RunTool({"--data-dir", data.string(), "--edition", "global", "run", "--headless", "--autotest", file.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  std::ostringstream analytics;
  analytics << std::ifstream(data / "analytics.jsonl").rdbuf();
  return {result.out, analytics.str()};
}

std::string Play(const std::string& script) { return PlayWithEvents(script).out; }

/// The value of the first line "name=value" from `from` on, as a number.
double ValueOf(const std::string& out, const std::string& name, std::size_t from = 0) {
  const std::size_t at = out.find(name + "=", from);
  if (at == std::string::npos) return -1;
  return std::stod(out.substr(at + name.size() + 1));
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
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

TEST(BoostScript, PanelAdvertsAddTwoHoursEachUpToMaxedAndOneClosedEarlyAddsNothing) {
  // A video lasts five seconds and the next one is loaded a second later.
  const std::string watch = "ad watch\nclick AddProfitBoostButton\nwait 7\n";
  const Played played = PlayWithEvents(
      "click ProfitBoostButton\nwait 2\nad close\nclick AddProfitBoostButton\nwait 7\n"
      "state Boosts.ProfitBoostDuration\nshown ProfitBoostTimerObj\n" +
      watch + "state Boosts.ProfitBoostDuration\nshown ProfitBoostTimerObj\ntext ProfitBoostMainTimer\n" + watch +
      watch + watch +
      "state Boosts.ProfitBoostDuration\ntext AddProfitBoostButtonText\ninteractable AddProfitBoostButton\n");
  const std::string& out = played.out;
  const std::string closed = "Boosts.ProfitBoostDuration=0\nProfitBoostTimerObj=false\n";
  ASSERT_EQ(out.substr(0, closed.size()), closed) << out;

  // Counted down since its payout, a few seconds before each reading.
  const double one = ValueOf(out, "Boosts.ProfitBoostDuration", closed.size());
  EXPECT_GT(one, 7190);
  EXPECT_LE(one, 7200);
  EXPECT_NE(out.find("ProfitBoostTimerObj=true\nProfitBoostMainTimer=01:59:5"), std::string::npos) << out;
  const std::size_t fourth = out.rfind("Boosts.ProfitBoostDuration=");
  const double four = ValueOf(out, "Boosts.ProfitBoostDuration", fourth);
  EXPECT_GT(four, 28700);
  EXPECT_LE(four, 28800);
  EXPECT_NE(out.find("AddProfitBoostButtonText=MAXED\nAddProfitBoostButton=false\n", fourth), std::string::npos) << out;

  // Five clicks, four payouts: the video closed early sends no success.
  EXPECT_EQ(Count(played.analytics, "\"design\",\"name\":\"ProfitBoost_AdClick:City0\""), 5u);
  EXPECT_EQ(Count(played.analytics, "\"design\",\"name\":\"ProfitBoost_AdSuccess:City0\""), 4u);
}

}  // namespace
}  // namespace omnibus::testing
