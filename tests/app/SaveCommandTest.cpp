// `omnibus save`: making, changing, showing and loading save files, and what damaged ones give.

#include "ToolRun.h"
#include "platform/TempFolder.h"
#include "platform/clock/DateTime.h"
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

namespace omnibus {
namespace {

using testing::RunTool;
using testing::ToolResult;

struct SaveCommand : ::testing::Test {
  test::TempFolder folder;
  std::string file = (folder / "default_1.5.dat").string();

  ToolResult Save(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--data-dir", (folder / "data").string(), "save"});
    return RunTool(arguments);
  }
  nlohmann::ordered_json Json(const ToolResult& result) {
    EXPECT_EQ(result.status, 0) << result.err;
    return nlohmann::ordered_json::parse(result.out);
  }
};

TEST_F(SaveCommand, NewSetAndDumpRoundTrip) {
  ASSERT_EQ(Save({"new", file}).status, 0);
  ASSERT_EQ(Save({"set", file, "CurrentBalance=1234.5", "CityBusTicketLevel31=7", "ActiveCity=3"}).status, 0);
  const auto dump = Json(Save({"dump", file, "--json"}));
  EXPECT_EQ(dump["Format"], "current");
  EXPECT_EQ(dump["TimeStamp"]["Kind"], "Local");
  EXPECT_EQ(dump["Dictionary"].size(), 163u);
  EXPECT_EQ(dump["Dictionary"].begin().key(), "Music");
  EXPECT_EQ(dump["Dictionary"]["CurrentBalance"], 1234.5);
  EXPECT_EQ(dump["GameData"]["CurrentBalance"], 1234.5);
  EXPECT_EQ(dump["GameData"]["Cities"][3]["Bus"]["TicketLevel"], 7);
  EXPECT_TRUE(dump["GameData"].contains("ProfitPerSecond"));
  EXPECT_TRUE(dump["GameData"]["Cities"][3]["Bus"].contains("TicketCurrentProfit"));
  // The file it replaced is kept beside it.
  EXPECT_TRUE(std::filesystem::exists(file + ".bak"));

  const ToolResult check = Save({"check", file});
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_NE(check.out.find("current save, 163 keys"), std::string::npos) << check.out;
  EXPECT_EQ(Save({"dump", file}).status, 0);
}

TEST_F(SaveCommand, DamagedFilesAreReportedAndLeftAlone) {
  const std::string garbage("\0\1\0\0\0\xff\xff\xff\xff\1\0\0\0\0\0\0", 17);
  std::ofstream(file, std::ios::binary) << garbage;
  for (const char* command : {"check", "dump"}) {
    const ToolResult result = Save({command, file});
    EXPECT_EQ(result.status, 1) << command;
    EXPECT_NE(result.err.find("offset"), std::string::npos) << result.err;
  }
  EXPECT_EQ(Save({"set", file, "CurrentBalance=1"}).status, 1);
  EXPECT_EQ(ReadWholeFile(file), garbage);
  EXPECT_EQ(Save({"check", (folder / "missing.dat").string()}).status, 1);
}

TEST_F(SaveCommand, ABareFileNameIsWrittenInTheWorkingFolder) {
  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(folder.Path());
  const ToolResult made = Save({"new", "bare.dat"});
  std::filesystem::current_path(before);
  EXPECT_EQ(made.status, 0) << made.err;
  EXPECT_TRUE(std::filesystem::exists(folder / "bare.dat"));
}

TEST_F(SaveCommand, BadUsageIsStatusTwo) {
  ASSERT_EQ(Save({"new", file}).status, 0);
  EXPECT_EQ(Save({"set", file, "CurrentBalance"}).status, 2);
  EXPECT_EQ(Save({"set", file, "CurrentBalance=lots"}).status, 2);
  EXPECT_EQ(Save({"load", file, "--now", "yesterday"}).status, 2);
  EXPECT_EQ(Save({"load", file, "--pref", "Unknown=1"}).status, 2);
  EXPECT_EQ(Save({"frobnicate", file}).status, 2);
}

TEST_F(SaveCommand, LoadRunsTheGamesLoadStepsWithTheGivenClock) {
  ASSERT_EQ(Save({"new", file}).status, 0);
  const std::string savedAt = Json(Save({"dump", file, "--json"}))["TimeStamp"]["LocalTime"];
  ASSERT_EQ(Save({"set", file, "ProfitBoostDuration=600"}).status, 0);
  EXPECT_EQ(Json(Save({"dump", file, "--json"}))["TimeStamp"]["LocalTime"], savedAt);  // kept by set

  // A day away.
  DateTime stamp = *DateTime::ParseIso(savedAt, DateTimeKind::Local);
  stamp.Ticks += 86400 * DateTime::kTicksPerSecond;
  const std::string later = stamp.ToIso();
  const auto loaded = Json(Save({"load", file, "--now", later, "--pref", "TimeTravelCooldown=300", "--json"}));
  EXPECT_EQ(loaded["Format"], "current");
  ASSERT_TRUE(loaded["Offline"].contains("WelcomeBack"));
  const double pps = loaded["GameData"]["ProfitPerSecond"];
  // A 600 s boost ran out during the day away: 600 + the 4 h cap, at the unboosted rate.
  EXPECT_DOUBLE_EQ(loaded["Offline"]["WelcomeBack"].get<double>(), pps * (600 + 14400) * 0.019999999552965164);
  EXPECT_EQ(loaded["GameData"]["Boosts"]["ProfitBoostDuration"], 0);
  EXPECT_EQ(loaded["Preferences"]["TimeTravelCooldown"], 0);
  EXPECT_EQ(loaded["Preferences"]["Subs1Timer"], 86400 + 86400);
  EXPECT_EQ(loaded["Balance"], 500);  // the panel pays when collected
  EXPECT_EQ(loaded["Gems"], 0);
}

TEST_F(SaveCommand, LoadOfADamagedFileStartsANewGameAndSaysWhy) {
  std::ofstream(file, std::ios::binary) << "junk";
  const ToolResult result = Save({"load", file, "--json"});
  EXPECT_EQ(result.status, 1);
  EXPECT_NE(result.err.find("damaged"), std::string::npos) << result.err;
  const auto loaded = nlohmann::json::parse(result.out);
  EXPECT_GE(loaded["Balance"].get<double>(), 500);
  EXPECT_EQ(ReadWholeFile(file), "junk");
}

}  // namespace
}  // namespace omnibus
