// The player's statistics played as a player meets them, by test scripts on `omnibus run
// --headless --autotest` in a new game of the first city, its introduction over: the figures
// grow with play and outlive a restart, a move to another city starts only "this city" again,
// offline earnings count what reaches the balance, and the panel reads in either language.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"
#include "progression/statistics/PlayFigures.h"
#include "progression/statistics/StatisticsText.h"
#include "shell/dailyrewards/ClaimedToday.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";
/// Opens the statistics panel from the main screen.
constexpr const char* kOpenPanel = "click SettingsButton\nclick StatisticsButton\nwait 0.1\n";

struct Played {
  std::map<std::string, std::string> values;  ///< What the script printed, by name (the last one).
  std::vector<PlayFigures> stored;            ///< Each "pref PlayStatistics", in order.
  std::vector<double> balances;               ///< Each "state CurrentBalance", in order.
  std::vector<std::string> printed;           ///< Every NAME=VALUE line, in order.
};

/// Plays `script` after kCityReady on a new game whose introduction is over, with `options`
/// before the command; fails the test unless it ran through.
Played Play(const std::string& script, const std::vector<std::string>& options = {}) {
  const test::TempFolder folder;
  const auto file = folder.Path() / "script.txt";
  std::ofstream(file) << kCityReady << script;
  const auto data = folder.Path() / "data";
  std::filesystem::create_directories(data / "userData");
  const std::string save = (data / "userData" / "default_1.5.dat").string();
  EXPECT_EQ(RunTool({"save", "new", save}).status, 0);
  EXPECT_EQ(RunTool({"save", "set", save, "IsTutorialCompleted=1"}).status, 0);
  ClaimedToday(data);
  std::vector<std::string> arguments{"--data-dir", data.string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  arguments.insert(arguments.end(), {"run", "--headless", "--autotest", file.string()});
  const ToolResult result = RunTool(arguments);
  EXPECT_EQ(result.status, 0) << result.err;

  Played played;
  std::istringstream out(result.out);
  for (std::string line; std::getline(out, line);) {
    const auto equals = line.find('=');
    if (equals == std::string::npos) continue;
    const std::string name = line.substr(0, equals);
    const std::string value = line.substr(equals + 1);
    played.values[name] = value;
    played.printed.push_back(line);
    if (name == "PlayStatistics") played.stored.push_back(ReadStoredFigures(value));
    if (name == "CurrentBalance") played.balances.push_back(std::strtod(value.c_str(), nullptr));
  }
  return played;
}

std::string Count(std::int64_t count) {
  std::string text;
  AppendCount(count, text);
  return text;
}

TEST(StatisticsScript, TheFiguresGrowWithPlayAndThePanelShowsThemAfterARestart) {
  // A minute of play; the restart quits (which stores the figures) and starts again. In its
  // first second the new city serves no one yet, so the panel shows what was stored.
  const Played played = Play("wait 60\nrestart\npref PlayStatistics\nwait 5.5\n" + std::string(kOpenPanel) +
                             "text StatPassengersCityValue\ntext StatTicketsCityValue\ntext StatPassengersAllValue\n"
                             "text StatTicketsAllValue\ntext StatBestIncomeValue\ntext StatCitiesReachedValue\n"
                             "text StatTimePlayedValue\ntext StatLevelValue\ntext StatBestLevelValue\n"
                             "text StatAdvertsWatchedValue\ntext StatOfflineEarningsValue\n"
                             "focus false\npref PlayStatistics\nfocus true\n"
                             // Still open half a minute on: the panel keeps up.
                             "wait 30\ntext StatTimePlayedValue\n");
  ASSERT_EQ(played.stored.size(), 2u);
  const PlayFigures& before = played.stored[0];
  const PlayFigures& after = played.stored[1];
  // The city was played for the minute after its loading screen.
  EXPECT_NEAR(before.timePlayed, 62, 1);
  EXPECT_GT(before.passengersAll, 0);
  EXPECT_EQ(before.passengersCity, before.passengersAll);
  EXPECT_GT(before.ticketsAll, 0);
  EXPECT_EQ(before.ticketsCity, before.ticketsAll);
  EXPECT_GT(before.bestIncomePerMinute, 0);
  EXPECT_EQ(before.city, 0);
  EXPECT_EQ(before.citiesReached, 1);
  EXPECT_EQ(before.bestLevel, 1);
  EXPECT_EQ(before.advertsWatched, 0);
  // Carried on, not started again.
  EXPECT_EQ(after.passengersAll, before.passengersAll);
  EXPECT_EQ(after.ticketsAll, before.ticketsAll);
  EXPECT_EQ(after.bestIncomePerMinute, before.bestIncomePerMinute);
  EXPECT_NEAR(after.timePlayed, before.timePlayed + 0.6, 0.1);

  EXPECT_EQ(played.values.at("StatPassengersCityValue"), Count(after.passengersCity));
  EXPECT_EQ(played.values.at("StatTicketsCityValue"), MoneyFormat::Default(after.ticketsCity));
  EXPECT_EQ(played.values.at("StatPassengersAllValue"), Count(after.passengersAll));
  EXPECT_EQ(played.values.at("StatTicketsAllValue"), MoneyFormat::Default(after.ticketsAll));
  EXPECT_EQ(played.values.at("StatBestIncomeValue"), MoneyFormat::Default(after.bestIncomePerMinute));
  EXPECT_EQ(played.values.at("StatCitiesReachedValue"), "1");
  EXPECT_EQ(*std::find_if(played.printed.begin(), played.printed.end(),
                         [](const std::string& line) { return line.starts_with("StatTimePlayedValue="); }),
            "StatTimePlayedValue=1m 02s");
  EXPECT_EQ(played.values.at("StatTimePlayedValue"), "1m 32s");
  EXPECT_EQ(played.values.at("StatLevelValue"), "1");
  EXPECT_EQ(played.values.at("StatBestLevelValue"), "1");
  EXPECT_EQ(played.values.at("StatAdvertsWatchedValue"), "0");
  EXPECT_EQ(played.values.at("StatOfflineEarningsValue"), MoneyFormat::Default(after.offlineCollected));
}

TEST(StatisticsScript, AMoveToAnotherCityStartsOnlyThisCityAgain) {
  const Played played = Play(
      "wait 40\nset CurrentBalance=3e12\nclick MapButton\nwait 0.1\nclick LocationRow1/BuyButton\nwait 0.1\n"
      "scene\npref PlayStatistics\nwait 5.5\nscene\n" + std::string(kOpenPanel) +
      "text StatPassengersCityValue\ntext StatTicketsCityValue\ntext StatPassengersAllValue\n"
      "text StatTicketsAllValue\ntext StatCitiesReachedValue\n"
      "wait 40\nrestart\npref PlayStatistics\n");
  EXPECT_EQ(played.values.at("scene"), "2 City2");
  ASSERT_EQ(played.stored.size(), 2u);
  const PlayFigures& left = played.stored[0];  // stored as the first city's scene was left
  const PlayFigures& later = played.stored[1];
  EXPECT_EQ(left.city, 0);
  EXPECT_GT(left.passengersCity, 0);
  EXPECT_EQ(left.citiesReached, 1);

  // On arrival this city has served no one yet; the totals are the first city's.
  EXPECT_EQ(played.values.at("StatPassengersCityValue"), "0");
  EXPECT_EQ(played.values.at("StatTicketsCityValue"), MoneyFormat::Default(0));
  EXPECT_EQ(played.values.at("StatPassengersAllValue"), Count(left.passengersAll));
  EXPECT_EQ(played.values.at("StatTicketsAllValue"), MoneyFormat::Default(left.ticketsAll));
  EXPECT_EQ(played.values.at("StatCitiesReachedValue"), "2");

  EXPECT_EQ(later.city, 1);
  EXPECT_GT(later.passengersCity, 0);
  EXPECT_EQ(later.passengersAll, left.passengersAll + later.passengersCity);
  EXPECT_DOUBLE_EQ(later.ticketsAll, left.ticketsAll + later.ticketsCity);
  EXPECT_EQ(later.citiesReached, 2);
  // The second city's tickets are worth three of the first's.
  EXPECT_GT(later.bestIncomePerMinute, left.bestIncomePerMinute);
}

TEST(StatisticsScript, OfflineEarningsCountWhatReachesTheBalanceAndVideosOnlyWhenWatched) {
  const struct {
    const char* name;
    int away;             ///< Seconds away from the game.
    const char* actions;  ///< On coming back.
    double share;         ///< Of the plain welcome-back amount that counts.
    int videos;           ///< Watched to the end.
  } cases[] = {
      {"collected", 3600, "click WelcomeBackCollect\n", 1, 0},
      {"tripled by a video", 3600, "ad watch\nclick IdleX3Reward\nwait 7\nclick AdRewardCollectButton\n", 3, 1},
      {"the video fails: the plain amount", 3600, "ad fail\nclick IdleX3Reward\nwait 7\nclick AdRewardCollectButton\n",
       1, 0},
      {"the video closed early: nothing", 3600, "ad close\nclick IdleX3Reward\nwait 7\n", 0, 0},
      // Too short for the welcome-back panel: paid at once.
      {"a short absence", 30, "", -1, 0},
  };
  double plain = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Played played = Play("state CurrentBalance\nfocus false\npref PlayStatistics\nclock +" +
                               std::to_string(c.away) + "\nfocus true\nwait 0.1\n" + c.actions +
                               "wait 0.1\nstate CurrentBalance\nfocus false\npref PlayStatistics\n");
    ASSERT_EQ(played.stored.size(), 2u);
    ASSERT_EQ(played.balances.size(), 2u);
    const PlayFigures& before = played.stored[0];
    const PlayFigures& after = played.stored[1];
    const double counted = after.offlineCollected - before.offlineCollected;
    const double tickets = after.ticketsAll - before.ticketsAll;
    EXPECT_NEAR(counted, played.balances[1] - played.balances[0] - tickets, 1e-9 * played.balances[1]);
    EXPECT_EQ(after.advertsWatched - before.advertsWatched, c.videos);
    if (c.share < 0) {
      EXPECT_GT(counted, 0);
      EXPECT_LT(counted, plain / 10);
    } else if (c.share == 1 && plain == 0) {
      plain = counted;
      EXPECT_GT(plain, 0);
    } else {
      EXPECT_NEAR(counted, c.share * plain, 1e-6 * plain);
    }
  }
}

TEST(StatisticsScript, ThePanelReadsInTheEditionsLanguage) {
  const struct {
    const char* edition;
    const char* heading;
    const char* name;
    const char* time;  ///< The pattern of a minute and some seconds.
  } cases[] = {
      {"global", "This city", "Time played", "1m \\d\\ds"},
      {"orvale", "本城市", "游戏时长", "1分\\d\\d秒"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.edition);
    const Played played = Play("wait 60\n" + std::string(kOpenPanel) +
                                   "text StatThisCityHeading\ntext StatTimePlayedLabel\ntext StatTimePlayedValue\n",
                               {"--edition", c.edition});
    EXPECT_EQ(played.values.at("StatThisCityHeading"), c.heading);
    EXPECT_EQ(played.values.at("StatTimePlayedLabel"), c.name);
    EXPECT_TRUE(std::regex_match(played.values.at("StatTimePlayedValue"), std::regex(c.time)))
        << played.values.at("StatTimePlayedValue");
  }
}

}  // namespace
}  // namespace omnibus::testing
