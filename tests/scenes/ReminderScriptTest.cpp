// The reminders a player leaves with, played by test scripts on `omnibus run --headless
// --autotest` in a game past its introduction, and read back from reminders.json in the data
// folder as a desktop facility reads it.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";

/// A game past its introduction in a data folder of its own.
struct Player {
  test::TempFolder folder;
  std::filesystem::path data = folder.Path() / "data";

  Player() {
    std::filesystem::create_directories(data / "userData");
    const std::string save = (data / "userData" / "default_1.5.dat").string();
    EXPECT_EQ(RunTool({"save", "new", save}).status, 0);
    EXPECT_EQ(RunTool({"save", "set", save, "IsTutorialCompleted=1"}).status, 0);
  }
  /// Plays `script` (after the city is up) in `edition`, then reads the reminders file.
  nlohmann::json Leave(const std::string& script, const std::string& edition = "global") {
    const auto file = folder.Path() / "script.txt";
    std::ofstream(file) << kCityReady << script;
    const ToolResult result = RunTool(
        {"--data-dir", data.string(), "--edition", edition, "run", "--headless", "--autotest", file.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    std::ifstream in(data / "reminders.json");
    return nlohmann::json::parse(in, nullptr, false);
  }
};

struct Expected {
  std::string id;
  std::int64_t delay;  ///< Seconds after the leaving.
  std::string title;
  std::string body;
};

const Expected kOfflineFullEn{"ntf_01", 0, "Come Back!", "Your offline earnings has reached to maximum, collect now"};
const Expected kOfflineFullZh{"ntf_01", 0, "快回去领取奖励!", "你的离线奖励要爆满了，还不赶快去领取!"};
const Expected kBoostEndedEn{"ntf_02", 0, "Boost your profits", "Profit boost has ended, start a new one"};
const Expected kBoostEndedZh{"ntf_02", 0, "加速你的收益!", "快去加速收益，挣钱不能停!"};
const Expected kRewardReadyEn{"ntf_04", 0, "Free reward!", "Your daily reward is ready to collect!"};
const Expected kRewardReadyZh{"ntf_04", 0, "有你的免费奖励!", "快去领取你的每日奖励，别错过啦!"};

/// The day's reward claimed (its panel opens by itself at start), a minute before leaving.
constexpr const char* kClaimedAMinuteAgo = "click DailyRewardPanel/ClaimButton\nwait 0.1\nclock +60\n";

Expected After(Expected reminder, std::int64_t delay) {
  reminder.delay = delay;
  return reminder;
}

void ExpectReminders(const nlohmann::json& file, const std::vector<Expected>& expected, const std::string& label) {
  ASSERT_TRUE(file.is_object() && file.contains("reminders") && file.contains("leftAtUnix")) << label << file;
  const std::regex roundTrip(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{7}([+-]\d\d:\d\d|Z))");
  EXPECT_TRUE(std::regex_match(file["leftAt"].get<std::string>(), roundTrip)) << label << file["leftAt"];
  ASSERT_EQ(file["reminders"].size(), expected.size()) << label << file;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const nlohmann::json& reminder = file["reminders"][i];
    EXPECT_EQ(reminder["id"], expected[i].id) << label;
    EXPECT_EQ(reminder["title"], expected[i].title) << label;
    EXPECT_EQ(reminder["body"], expected[i].body) << label;
    EXPECT_EQ(reminder["dueUnix"].get<std::int64_t>() - file["leftAtUnix"].get<std::int64_t>(), expected[i].delay)
        << label << " " << expected[i].id;
    EXPECT_TRUE(std::regex_match(reminder["due"].get<std::string>(), roundTrip)) << label << reminder["due"];
  }
}

TEST(ReminderScript, AQuitLeavesTheOfflineCapsReminderAndTheRunningBoostsInThePlayersLanguage) {
  const struct {
    const char* edition;
    const char* script;
    std::vector<Expected> expected;
    bool claimed = false;  ///< The day's reward claimed first (kClaimedAMinuteAgo).
  } cases[] = {
      {"global", "", {After(kOfflineFullEn, 14400)}},
      {"global", "set Cities[0].GasTank1.IsUnlocked=true\nset Boosts.ProfitBoostDuration=3723.5\n",
       {After(kOfflineFullEn, 28800), After(kBoostEndedEn, 3723)}},
      {"orvale", "", {After(kOfflineFullZh, 14400)}},
      {"orvale",
       "set Cities[0].GasTank1.IsUnlocked=true\nset Cities[0].GasTank2.IsUnlocked=true\n"
       "set Boosts.ProfitBoostDuration=59.9\n",
       {After(kOfflineFullZh, 43200), After(kBoostEndedZh, 59)}},
      // The calendar's own quit step asks for the next reward's reminder, into the same file.
      {"global", "set Boosts.ProfitBoostDuration=100\n",
       {After(kOfflineFullEn, 14400), After(kBoostEndedEn, 100), After(kRewardReadyEn, 86340)}, true},
      {"orvale", "set Cities[0].GasTank1.IsUnlocked=true\n",
       {After(kOfflineFullZh, 28800), After(kRewardReadyZh, 86340)}, true},
      // Neither English nor Chinese: no reminder at all.
      {"global", "set Boosts.ProfitBoostDuration=600\npref Language=fr\n", {}, true},
      {"orvale", "set Boosts.ProfitBoostDuration=600\npref Language=ZH\n", {}, true},
      // Focus lost with a boost running, then the game closed once it has ended: the file holds the
      // reminders of the quit alone.
      {"global", "set Boosts.ProfitBoostDuration=600\nfocus false\nwait 1\nset Boosts.ProfitBoostDuration=0\n",
       {After(kOfflineFullEn, 14400)}},
  };
  for (const auto& c : cases) {
    Player player;
    const std::string script = std::string(c.claimed ? kClaimedAMinuteAgo : "") + c.script + "quit\n";
    ExpectReminders(player.Leave(script, c.edition), c.expected, std::string(c.edition) + ": " + script);
  }
}

TEST(ReminderScript, EveryQuitReplacesTheFileWithItsOwnReminders) {
  Player player;
  ExpectReminders(player.Leave("set Boosts.ProfitBoostDuration=7200\nquit\n"),
                  {After(kOfflineFullEn, 14400), After(kBoostEndedEn, 7200)}, "with a boost");
  ExpectReminders(player.Leave("set Boosts.ProfitBoostDuration=0\nquit\n"), {After(kOfflineFullEn, 14400)},
                  "once it is over");
  ExpectReminders(player.Leave("pref Language=fr\nquit\n"), {}, "in French");
}

}  // namespace
}  // namespace omnibus
