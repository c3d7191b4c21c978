// The settings panel's notation and volume sliders played as a player plays them, by test scripts
// on `omnibus run --headless --autotest` in a game of the first city, its introduction over: every
// amount on screen follows the notation at once, and the choice and the levels outlive a restart.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"
#include "shell/dailyrewards/ClaimedToday.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";

/// A game in a data folder of its own, its introduction over, in `edition`; each Play is a new
/// process on it, as a player starting the game again.
struct Game {
  explicit Game(std::string edition) : edition(std::move(edition)) {
    std::filesystem::create_directories(folder.Path() / "data" / "userData");
    const std::string save = (folder.Path() / "data" / "userData" / "default_1.5.dat").string();
    EXPECT_EQ(RunTool({"save", "new", save}).status, 0);
    EXPECT_EQ(RunTool({"save", "set", save, "IsTutorialCompleted=1"}).status, 0);
    ClaimedToday(folder.Path() / "data");
  }

  /// Plays `script`; fails the test unless it ran through.
  std::string Play(const std::string& script) const {
    const auto file = folder.Path() / "script.txt";
    std::ofstream(file) << kCityReady << script;
    const ToolResult result = RunTool({"--data-dir", (folder.Path() / "data").string(), "--edition", edition, "run",
                                       "--headless", "--autotest", file.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }

  test::TempFolder folder;
  std::string edition;
};

TEST(SettingsScript, EveryAmountFollowsTheNotationAtOnceAndTheChoiceAndVolumesOutliveARestart) {
  // A balance past the single letters and a ticket price in the billions.
  const std::string script =
      "set CurrentBalance=12345678901234567\nset Cities[0].Bus.TicketLevel=120\nrestart\nwait 7\n"
      "text CurrentBalanceText\ntext BusTicketPrice\n"
      "click SettingsButton\nwait 0.1\ntext NotationButtonText\n"
      "click NotationButton\nwait 0.2\ntext NotationButtonText\n"
      "text CurrentBalanceText\ntext BusTicketPrice\ntext BusTicketValueText\ntext ProfitPerSecondText\n"
      "click NotationButton\nwait 0.2\ntext NotationButtonText\ntext CurrentBalanceText\ntext BusTicketPrice\n"
      "slide MusicVolumeSlider 0.5\nslide SfxVolumeSlider 0\npref MusicVolumeDb\npref SfxVolumeDb\nquit\n";
  // The next start reads them before it writes its first amount.
  const std::string again =
      "pref NumberNotation\npref MusicVolumeDb\npref SfxVolumeDb\n"
      "text CurrentBalanceText\ntext BusTicketPrice\n"
      "click SettingsButton\nwait 0.1\ntext NotationButtonText\n"
      "click NotationButton\nwait 0.2\ntext CurrentBalanceText\ntext BusTicketPrice\n";
  const struct {
    const char* edition;
    const char* letters;
    const char* scientific;
    const char* engineering;
    const char* perMinute;
  } editions[] = {
      {"global", "Letters\\n12.3AA", "Scientific\\n1.23e16", "Engineering\\n12.3e15", "/min"},
      {"orvale", "字母\\n12.3AA", "科学记数\\n1.23e16", "工程记数\\n12.3e15", "/分钟"},
  };
  for (const auto& e : editions) {
    const Game game(e.edition);
    std::string out = game.Play(script);
    out += game.Play(again);
    EXPECT_EQ(out,
              std::string("CurrentBalanceText=<sprite=0>12.3AA\nBusTicketPrice=<sprite=0>3.0B\n") +
                  "NotationButtonText=" + e.letters + "\nNotationButtonText=" + e.scientific + "\n" +
                  "CurrentBalanceText=<sprite=0>1.23e16\nBusTicketPrice=<sprite=0>3.06e9\n"
                  "BusTicketValueText=<sprite=0>7.19e6\nProfitPerSecondText=+1.43e8" + e.perMinute + "\n" +
                  "NotationButtonText=" + e.engineering + "\n" +
                  "CurrentBalanceText=<sprite=0>12.3e15\nBusTicketPrice=<sprite=0>3.06e9\n"
                  "MusicVolumeDb=-15\nSfxVolumeDb=-30\n"
                  "NumberNotation=2\nMusicVolumeDb=-15\nSfxVolumeDb=-30\n"
                  "CurrentBalanceText=<sprite=0>12.3e15\nBusTicketPrice=<sprite=0>3.06e9\n"
                  "NotationButtonText=" + e.engineering + "\n" +
                  "CurrentBalanceText=<sprite=0>12.3AA\nBusTicketPrice=<sprite=0>3.0B\n")
        << e.edition;
  }
}

TEST(SettingsScript, TheQuestsGoalFollowsTheNotationAtOnce) {
  // "Money talks" names the ticket price it asks for, written when the chain was built.
  const Game game("global");
  const std::string out = game.Play(
      "pref ActiveQuest:int=4\nrestart\nwait 7\ntext QuestDescriptionText\n"
      "click SettingsButton\nwait 0.1\nclick NotationButton\nwait 0.2\n"
      "text QuestDescriptionText\ntext QuestProgressText\n");
  EXPECT_EQ(out,
            "QuestDescriptionText=-Upgrade ticket price to <sprite=0>2.5K\n"
            "QuestDescriptionText=-Upgrade ticket price to <sprite=0>2.58e3\nQuestProgressText=10/2.58e3\n");
}

}  // namespace
}  // namespace omnibus::testing
