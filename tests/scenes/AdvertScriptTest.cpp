// Rewarded videos played as a player meets them, by test scripts on `omnibus run --headless
// --autotest`: the welcome-back reward tripled by a video that is watched, fails or is closed
// early, the events the advert flow sends for it, and where the provider's settings come from
// (config.json, --ads over it).

#include "app/ToolRun.h"
#include "platform/TempFolder.h"
#include "platform/config/GameConfig.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

/// The city is in play, an hour passes away from the game, and the welcome-back panel is up.
constexpr const char* kWelcomeBack = "wait 7\nfocus false\nclock +3600\nfocus true\nwait 0.1\n";

struct Played {
  std::map<std::string, std::string> values;  ///< What the script printed, by name (the last one).
  std::vector<std::string> printed;           ///< Every NAME=VALUE line, in order.
  std::vector<std::string> advertEvents;      ///< The advert lines of analytics.jsonl, "service name".
  std::string err;
  int status = -1;
};

/// Plays `script` on a new game in a data folder of its own, with `config` as its config.json
/// (none when empty), `options` before the command and `runOptions` after it.
Played Play(const std::string& script, const std::vector<std::string>& options = {}, const std::string& config = "",
            const std::vector<std::string>& runOptions = {}) {
  const test::TempFolder folder;
  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directories(data);
  if (!config.empty()) std::ofstream(data / GameConfig::kFileName) << config;
  const auto file = folder.Path() / "script.txt";
  std::ofstream(file) << script;
  std::vector<std::string> arguments{"--data-dir", data.string()};
  arguments.insert(arguments.end(), options.begin(), options.end());
  for (const char* part : {"run", "--headless"}) arguments.push_back(part);
  arguments.insert(arguments.end(), runOptions.begin(), runOptions.end());
  arguments.push_back("--autotest");
  arguments.push_back(file.string());
  const ToolResult result = RunTool(arguments);

  Played played;
  played.status = result.status;
  played.err = result.err;
  std::istringstream out(result.out);
  for (std::string line; std::getline(out, line);) {
    played.printed.push_back(line);
    const auto equals = line.find('=');
    if (equals != std::string::npos) played.values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  std::map<std::string, bool> advertTokens{{"", true}};
  for (const auto& [source, token] : GameConfig().analytics.adSourceTokens) advertTokens[token] = true;
  std::ifstream events(data / "analytics.jsonl");
  for (std::string line; std::getline(events, line);) {
    const nlohmann::json event = nlohmann::json::parse(line);
    const std::string service = event["service"];
    const std::string name = event["name"];
    const bool advert = service == "attribution" ? advertTokens.contains(name) : name.find("_Ad") != std::string::npos;
    if (advert) played.advertEvents.push_back(service + " " + name);
  }
  return played;
}

/// The money text inside "You got\n<size=72>MONEY</size>\n...".
std::string OfflineMoney(const Played& played) {
  const std::string& info = played.values.at("IdleRewardsInfoText");
  const auto from = info.find("<size=72>") + 9;
  return info.substr(from, info.find("</size>") - from);
}

TEST(AdvertScript, TheWelcomeBackRewardTripledByAVideoPaysByHowTheVideoEnds) {
  const std::string token = GameConfig().analytics.adSourceTokens.at("WelcomeBack");
  const struct {
    const char* ending;
    bool panel;      ///< The advert reward panel opens.
    bool tripled;    ///< It pays three times the offline earnings, not the plain amount.
    const char* because;
    std::vector<std::string> events;
  } cases[] = {
      {"watch", true, true, "",
       {"design WelcomeBack_AdClick:City0", "design WelcomeBack_AdSuccess:City0",
        "eventlog WelcomeBack_AdSuccess:City0", "attribution " + token}},
      // A video that cannot be shown pays the plain amount, and no success is reported.
      {"fail", true, false, "\\nBecause video wasn't available", {"design WelcomeBack_AdClick:City0"}},
      // Closed early: nothing, and no success either.
      {"close", false, false, "", {"design WelcomeBack_AdClick:City0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ending);
    const Played played = Play(std::string(kWelcomeBack) +
                               "text IdleRewardsInfoText\ntext IdleX3RewardAmount\ninteractable IdleX3Reward\n"
                               "state CurrentBalance\nad " + c.ending + "\nclick IdleX3Reward\nwait 7\n"
                               "shown WelcomeBackPanel\nshown AdRewardPanel\ntext AdRewardInfoMessage\n"
                               "shown MoneyIcon\nshown RushHourIcon\nshown x2SpeedIcon\nstate CurrentBalance\n" +
                               (c.panel ? "click AdRewardCollectButton\nwait 0.1\nshown AdRewardPanel\n"
                                          "state CurrentBalance\n"
                                        : ""));
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.values.at("IdleX3Reward"), "true") << "a video is loaded by the time the panel opens";
    EXPECT_EQ(played.values.at("WelcomeBackPanel"), "false");
    EXPECT_EQ(played.values.at("AdRewardPanel"), "false") << "collected, or never opened";
    EXPECT_EQ(played.advertEvents, c.events);
    const std::string paid = c.tripled ? played.values.at("IdleX3RewardAmount") : OfflineMoney(played);
    ASSERT_NE(paid, "");
    std::vector<std::string> balances;
    for (const std::string& line : played.printed) {
      if (line.rfind("CurrentBalance=", 0) == 0) balances.push_back(line.substr(15));
    }
    ASSERT_EQ(balances.size(), c.panel ? 3u : 2u);
    // Money comes with the collect button, never with the video itself.
    EXPECT_EQ(balances[0], balances[1]);
    if (!c.panel) {
      EXPECT_EQ(played.values.at("AdRewardInfoMessage"), "");
      EXPECT_EQ(std::count(played.printed.begin(), played.printed.end(), "AdRewardPanel=false"), 1);
      continue;
    }
    EXPECT_EQ(played.values.at("AdRewardInfoMessage"), "You got " + paid + "!" + c.because);
    EXPECT_EQ(played.values.at("MoneyIcon"), "true");
    EXPECT_EQ(played.values.at("RushHourIcon") + played.values.at("x2SpeedIcon"), "falsefalse");
    EXPECT_EQ(MoneyFormat::Default(std::strtod(balances[2].c_str(), nullptr) - std::strtod(balances[1].c_str(), nullptr)),
              paid);
  }
}

TEST(AdvertScript, TheSuccessIsReportedWithTheActiveCity) {
  const Played played = Play(std::string(kWelcomeBack) + "ad watch\nclick IdleX3Reward\nwait 7\n", {}, "", {"--city", "3"});
  ASSERT_EQ(played.status, 0) << played.err;
  EXPECT_EQ(played.advertEvents,
            (std::vector<std::string>{"design WelcomeBack_AdClick:City3", "design WelcomeBack_AdSuccess:City3",
                                      "eventlog WelcomeBack_AdSuccess:City3",
                                      "attribution " + GameConfig().analytics.adSourceTokens.at("WelcomeBack")}));
}

TEST(AdvertScript, TheProviderFollowsConfigJsonAndTheCommandLineOverIt) {
  const struct {
    const char* what;
    std::string config;
    std::vector<std::string> options;
    bool ready;                         ///< A video has filled by the time the panel opens.
    std::vector<std::string> warnings;  ///< Each names what the file got wrong.
  } cases[] = {
      {"the built-in settings", "", {}, true, {}},
      {"no fill in the file", R"({"ads": {"fill": 0}})", {}, false, {}},
      {"the option over the file", R"({"ads": {"fill": 0}})", {"--ads", "fill=1"}, true, {}},
      {"no fill by the option", "", {"--ads", "latency=0.5,fill=0"}, false, {}},
      {"bad settings keep their built-in values",
       R"({"ads": {"fill": "all", "speed": 3, "latency": 9999}})",
       {},
       true,
       {"ads.fill: expected a number, found \"all\"", "ads.\"speed\": not a setting of this game",
        "ads.latency: expected seconds from 0 to 3600"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Played played = Play(std::string(kWelcomeBack) + "interactable IdleX3Reward\n", c.options, c.config);
    ASSERT_EQ(played.status, 0) << played.err;
    EXPECT_EQ(played.values.at("IdleX3Reward"), c.ready ? "true" : "false");
    for (const std::string& warning : c.warnings) EXPECT_NE(played.err.find(warning), std::string::npos) << played.err;
  }
}

TEST(AdvertScript, ABadAdsSettingIsRefusedWithStatusTwoSayingWhy) {
  const struct {
    const char* setting;
    const char* says;
  } cases[] = {
      {"fill=2", "--ads fill=2: expected a chance from 0 to 1"},
      {"fill=0.5,show-fail=-0.1", "--ads show-fail=-0.1: expected a chance from 0 to 1"},
      {"length=0", "--ads length=0: expected seconds above 0, up to 3600"},
      {"latency=soon", "--ads latency=soon: expected SETTING=NUMBER"},
      {"speed=1", "--ads speed=1: not a setting of the adverts (fill, show-fail, latency, length)"},
  };
  for (const auto& c : cases) {
    const ToolResult result = RunTool({"--ads", c.setting, "money", "1"});
    EXPECT_EQ(result.status, 2) << c.setting;
    EXPECT_EQ(result.err.rfind(std::string("omnibus: ") + c.says, 0), 0u) << result.err;
  }
}

}  // namespace
}  // namespace omnibus::testing
