// `omnibus lab` end to end: a short new game played through the screen, the record it writes and
// that the record's numbers are the game's, the plot, and its usage errors.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"
#include "state/LiveGame.h"
#include "state/tuning/DefaultGameData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string Read(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

struct LabRun {
  test::TempFolder folder;
  ToolResult result;
  nlohmann::json record;
  std::string svg;

  explicit LabRun(const std::vector<std::string>& options) {
    std::vector<std::string> arguments = {"--data-dir", (folder / "player").string(), "lab", "--out",
                                          (folder / "out").string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    result = RunTool(arguments);
    if (std::filesystem::exists(folder / "out" / "lab.json")) {
      record = nlohmann::json::parse(Read(folder / "out" / "lab.json"));
    }
    svg = Read(folder / "out" / "lab.svg");
  }
};

TEST(LabCommand, PlaysANewGameThroughTheScreenAndRecordsTheGamesOwnNumbers) {
  const LabRun run({"--hours", "0.05", "--seed", "2"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_TRUE(Contains(run.result.err, "omnibus lab: city 1 Pisa at 0.00 game hours, level 1, 0 gems\n"))
      << run.result.err;
  EXPECT_TRUE(Contains(run.result.err, "omnibus lab: payback: the game hours were up; played 180 game seconds"))
      << run.result.err;
  // The player's own data folder is never opened: the lab plays in a scratch folder.
  EXPECT_FALSE(std::filesystem::exists(run.folder / "player"));

  const nlohmann::json& r = run.record;
  EXPECT_EQ(r["strategy"], "payback");
  EXPECT_EQ(r["ending"], "hours");
  ASSERT_EQ(r["cities"].size(), 1u);
  const nlohmann::json& city = r["cities"][0];
  EXPECT_EQ(city["city"], 1);
  EXPECT_EQ(city["name"], "Pisa");
  // A new game: the starting balance, level 1, no gems, and the income the economy's formula
  // gives the first city of the tuning table.
  EXPECT_EQ(city["arrivalBalance"].get<double>(), kStartingBalance);
  EXPECT_EQ(city["arrivalLevel"], 1);
  EXPECT_EQ(city["arrivalGems"], 0);
  const nlohmann::json& samples = city["samples"];
  ASSERT_GE(samples.size(), 4u);
  EXPECT_EQ(samples[0]["balance"].get<double>(), kStartingBalance);
  {
    LiveGame fresh;
    EXPECT_DOUBLE_EQ(samples[0]["incomePerMinute"].get<double>(), fresh.economy.ProfitPerSecond() * 60);
  }
  // A sample a game minute, and one at the end; the income growing with what was bought, the
  // passengers paying.
  for (std::size_t i = 1; i < samples.size(); ++i) {
    const double apart = samples[i]["seconds"].get<double>() - samples[i - 1]["seconds"].get<double>();
    if (i + 1 < samples.size()) {
      EXPECT_NEAR(apart, 60, 0.05) << i;
    }
    EXPECT_GE(samples[i]["balance"].get<double>(), 0) << i;
  }
  EXPECT_NEAR(samples[samples.size() - 1]["seconds"].get<double>(), 180, 0.05);
  EXPECT_GT(samples[samples.size() - 1]["incomePerMinute"].get<double>(), samples[0]["incomePerMinute"].get<double>());
  EXPECT_GT(samples[2]["earnedPerMinute"].get<double>(), 0);
  // The level-ups taken are the levels gained; the purchases are the rows bought.
  EXPECT_GE(city["levelUps"].size(), 1u);
  EXPECT_EQ(city["endLevel"].get<int>(), 1 + static_cast<int>(city["levelUps"].size()));
  EXPECT_EQ(samples[samples.size() - 1]["level"], city["endLevel"]);
  // The first quests (station and bus capacity 10) are met within minutes and claimed on the
  // quest panel, ten gems each.
  EXPECT_GE(city["questsClaimed"].get<int>(), 1);
  EXPECT_EQ(city["endGems"].get<int>(), 10 * city["questsClaimed"].get<int>());
  int bought = 0;
  for (const auto& [row, count] : city["bought"].items()) bought += count.get<int>();
  EXPECT_GT(bought, 0);
  EXPECT_EQ(city["purchases"].get<int>(), bought);

  EXPECT_TRUE(run.svg.starts_with("<svg xmlns=\"http://www.w3.org/2000/svg\"")) << run.svg.substr(0, 80);
  EXPECT_TRUE(run.svg.ends_with("</svg>\n"));
  EXPECT_TRUE(Contains(run.svg, "with the payback strategy (seed 2)"));
  EXPECT_TRUE(Contains(run.svg, ">1 Pisa</text>"));
  EXPECT_TRUE(Contains(run.svg, "<polyline"));
}

TEST(LabCommand, StopsOnArrivingInTheCityAskedFor) {
  const LabRun run({"--until-city", "1", "--strategy", "cheapest"});
  ASSERT_EQ(run.result.status, 0) << run.result.err;
  EXPECT_EQ(run.record["strategy"], "cheapest");
  EXPECT_EQ(run.record["ending"], "arrived");
  ASSERT_EQ(run.record["cities"].size(), 1u);
  // The loading screen's few seconds, and not a click more.
  EXPECT_LT(run.record["gameSeconds"].get<double>(), 10);
  EXPECT_EQ(run.record["cities"][0]["purchases"], 0);
  EXPECT_TRUE(Contains(run.result.err, "omnibus lab: cheapest: arrived in city 1; played ")) << run.result.err;
}

TEST(LabCommand, RefusesWhatItCannotPlay) {
  for (const std::vector<std::string>& options : std::vector<std::vector<std::string>>{
           {"--strategy", "fastest"}, {"--until-city", "10"}, {"--until-city", "0"}, {"--hours", "0"}}) {
    const ToolResult result = RunTool([&] {
      std::vector<std::string> arguments = {"lab"};
      arguments.insert(arguments.end(), options.begin(), options.end());
      return arguments;
    }());
    EXPECT_EQ(result.status, 2) << options[0] << " " << options[1] << ": " << result.err;
  }
}

}  // namespace
}  // namespace omnibus::testing
