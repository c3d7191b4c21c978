// The daily-reward calendar played as a player plays it, by test scripts on `omnibus run
// --headless --autotest` in a new game of the first city with the wall clock moved on: the
// first claim, the days that follow, the week starting again, the countdown in both editions,
// the reminder asked for at quit, and when the panel opens by itself.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";
constexpr const char* kClaim = "click DailyRewardPanel/ClaimButton\nwait 0.1\n";
/// Back after a time away: the welcome-back panel comes first, the calendar's after it.
constexpr const char* kBackAfterADay = "wait 7\nclick WelcomeBackCollect\nwait 0.1\n";

struct Played {
  std::string out;
  std::string log;  ///< The game's log files, the run before the last restart first.
};

/// Plays `script` in a data folder of its own (in `edition`), on a game past its introduction
/// unless `firstGame`; fails the test unless it ran through.
Played Play(const std::string& script, const std::string& edition = "global", bool firstGame = false) {
  const test::TempFolder folder;
  const auto data = folder.Path() / "data";
  const auto file = folder.Path() / "script.txt";
  std::ofstream(file) << kCityReady << script;
  if (!firstGame) {
    std::filesystem::create_directories(data / "userData");
    const std::string save = (data / "userData" / "default_1.5.dat").string();
    EXPECT_EQ(RunTool({"save", "new", save}).status, 0);
    EXPECT_EQ(RunTool({"save", "set", save, "IsTutorialCompleted=1"}).status, 0);
  }
  const ToolResult result =
      RunTool({"--data-dir", data.string(), "--edition", edition, "run", "--headless", "--autotest", file.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  std::string log;
  for (const char* name : {"omnibus.previous.log", "omnibus.log"}) {
    std::ostringstream text;
    text << std::ifstream(data / name).rdbuf();
    log += text.str();
  }
  return {result.out, log};
}

TEST(DailyRewardScript, TheFirstClaimPaysDayOneAndTheCountdownTakesTheButtonsPlace) {
  const Played played = Play(std::string("shown DailyRewardPanel\nshown DailyRewardsNotificationBadge\n"
                                         "text DailyRewardUI1/DayText\ntext DailyRewardUI1/RewardText\n"
                                         "text DailyRewardUI7/RewardText\nshown DailyRewardUI1/DoneMark\n"
                                         "shown CountdownText\n") +
                             kClaim +
                             "shown DailyRewardUI1/DoneMark\nshown DailyRewardPanel/ClaimButton\n"
                             "text CountdownText\npref LastReward\nwait 2\nshown DailyRewardsNotificationBadge\n"
                             "click DailyRewardPanelClose\nwait 0.1\nshown DailyRewardPanel\n");
  EXPECT_EQ(played.out,
            "DailyRewardPanel=true\nDailyRewardsNotificationBadge=true\nDailyRewardUI1/DayText=DAY 1\n"
            "DailyRewardUI1/RewardText=x1000\nDailyRewardUI7/RewardText=x30\nDailyRewardUI1/DoneMark=false\n"
            "CountdownText=false\nDailyRewardUI1/DoneMark=true\nDailyRewardPanel/ClaimButton=false\n"
            "CountdownText=Come back in\\n<b><size=48>24h 0m 0s</size></b>\\nfor your next reward\n"
            "LastReward=1\nDailyRewardsNotificationBadge=false\nDailyRewardPanel=false\n");
  EXPECT_NE(played.log.find("daily reward day 1 claimed: Coin 1000"), std::string::npos) << played.log;
}

TEST(DailyRewardScript, ThirtyHoursAfterADayComesTheNextAndFiftyHoursStartTheWeekAgain) {
  // Each time back the welcome-back panel opens first; the calendar's waits behind it.
  const Played played = Play(std::string(kClaim) + "restart\nclock +108000\nwait 7\nshown WelcomeBackPanel\n"
                             "shown DailyRewardPanel\nclick WelcomeBackCollect\nwait 0.1\nshown DailyRewardPanel\n" +
                             kClaim + "state CurrentGemBalance\npref LastReward\n"
                             "restart\nclock +108000\n" + kBackAfterADay +
                             "shown DailyRewardUI2/DoneMark\nshown DailyRewardUI3/DoneMark\n" + kClaim +
                             "pref LastReward\nrestart\nclock +180000\n" + kBackAfterADay +
                             "shown DailyRewardUI1/DoneMark\n" + kClaim + "pref LastReward\n");
  EXPECT_EQ(played.out,
            "WelcomeBackPanel=true\nDailyRewardPanel=false\nDailyRewardPanel=true\n"
            "CurrentGemBalance=5\nLastReward=2\n"
            "DailyRewardUI2/DoneMark=true\nDailyRewardUI3/DoneMark=false\nLastReward=3\n"
            "DailyRewardUI1/DoneMark=false\nLastReward=1\n");
}

TEST(DailyRewardScript, TheCountdownShowsHoursThenMinutesThenSecondsInBothEditions) {
  const std::string script = std::string(kClaim) +
                             "clock +82800\nwait 0.1\ntext CountdownText\nclock +2700\nwait 0.1\ntext CountdownText\n"
                             "clock +870\nwait 0.1\ntext CountdownText\nclock +30\nwait 0.1\n"
                             "shown DailyRewardPanel/ClaimButton\nshown CountdownText\n";
  EXPECT_EQ(Play(script).out,
            "CountdownText=Come back in\\n<b><size=48>1h 0m 0s</size></b>\\nfor your next reward\n"
            "CountdownText=Come back in\\n<b><size=48>15m 0s</size></b>\\nfor your next reward\n"
            "CountdownText=Come back in\\n<b><size=48>30s</size></b>\\nfor your next reward\n"
            "DailyRewardPanel/ClaimButton=true\nCountdownText=false\n");
  EXPECT_EQ(Play("text DailyRewardUI2/DayText\n" + script, "orvale").out,
            "DailyRewardUI2/DayText=第2天\n"
            "CountdownText=1小时0分钟0秒后再来领取你的奖励\nCountdownText=0小时15分钟0秒后再来领取你的奖励\n"
            "CountdownText=0小时0分钟30秒后再来领取你的奖励\n"
            "DailyRewardPanel/ClaimButton=true\nCountdownText=false\n");
}

TEST(DailyRewardScript, QuittingAsksForTheRewardReminderOnlyWhileTheNextRewardIsOverHalfAMinuteAway) {
  const std::string english = "reminder ntf_04 in 23h 59m 0s: Free reward! / Your daily reward is ready to collect!";
  EXPECT_NE(Play(std::string(kClaim) + "clock +60\nquit\n").log.find(english), std::string::npos);
  EXPECT_NE(Play(std::string(kClaim) + "clock +60\nquit\n", "orvale")
                .log.find("reminder ntf_04 in 23h 59m 0s: 有你的免费奖励! / 快去领取你的每日奖励，别错过啦!"),
            std::string::npos);
  EXPECT_EQ(Play(std::string(kClaim) + "clock +86370\nquit\n").log.find("ntf_04"), std::string::npos);
  // Nothing claimed yet: nothing to remind of.
  EXPECT_EQ(Play("quit\n").log.find("ntf_04"), std::string::npos);
}

TEST(DailyRewardScript, AFirstGameSeesThePanelOnlyOnceItsIntroductionIsOver) {
  // The first bus comes into sight at 21 s and takes the tap at 22 s; the introduction's last
  // two lines then run for about eleven seconds.
  EXPECT_EQ(Play("wait 15\nshown DailyRewardPanel\nshown DailyRewardsNotificationBadge\nclick Bus_0\nwait 5\n"
                 "shown DailyRewardPanel\nwait 6.5\nshown Cutscene\nshown DailyRewardPanel\n",
                 "global", true)
                .out,
            "DailyRewardPanel=false\nDailyRewardsNotificationBadge=true\nDailyRewardPanel=false\n"
            "Cutscene=false\nDailyRewardPanel=true\n");
}

}  // namespace
}  // namespace omnibus::testing
