/*
 * Runs the economy command against a data folder of its own and checks what it prints and what it
 * leaves on disk. Expected numbers come from a LiveGame given the same settings as the command
 * line, so the JSON is compared with the model itself. The remaining tests cover the table,
 * refused settings and an untouched preferences file.
 */
#include "ToolRun.h"
#include "state/LiveGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace omnibus {
namespace {

using testing::RunTool;

// The process id keeps test processes running side by side out of each other's folder. Tests
// within one process share the path, so the destructor clears it after each; remove_all accepts a
// folder that was never created.
struct EconomyCommand : ::testing::Test {
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                  ("omnibus-economy-" + std::to_string(::getpid()));
  ~EconomyCommand() override { std::filesystem::remove_all(dataDir); }

  testing::ToolResult Economy(std::vector<std::string> arguments) {
    // Inserted in front, so a test's own arguments follow the command name.
    arguments.insert(arguments.begin(), {"--data-dir", dataDir.string(), "economy"});
    return RunTool(arguments);
  }
};

TEST_F(EconomyCommand, JsonHoldsTheWholeTreeWithExactNumbers) {
  const auto result = Economy({"--json", "--set", "Cities[2].Bus.SpeedLevel=40", "--set", "ActiveCityIndex=2",
                               "--set", "Boosts.ProfitBoostDuration=3"});
  // Has to be an ASSERT: after a failed run the parse below could throw and hide the error text.
  ASSERT_EQ(result.status, 0) << result.err;
  // The ordered variant keeps keys as printed, which the check of the first key needs; plain
  // nlohmann::json would sort them.
  const auto tree = nlohmann::ordered_json::parse(result.out);

  testing::LiveGame game;  // the same game, computed in this process
  game.data.Cities[2].Bus.SpeedLevel = 40;
  game.data.ActiveCityIndex = 2;
  game.data.Boosts.ProfitBoostDuration = 3;
  const NewCityModel& city = game.city(2);

  EXPECT_EQ(tree.begin().key(), "WorldName");
  // Exact equality on purpose: it holds only when the JSON carries enough digits to give back the
  // same double.
  EXPECT_EQ(tree["ProfitPerSecond"].get<double>(), game.economy.ProfitPerSecond());
  const auto& bus = tree["Cities"][2]["Bus"];
  EXPECT_EQ(bus["SpeedLevel"], 40);
  EXPECT_EQ(bus["SpeedCurrentVal"].get<double>(), double(city.Bus.SpeedCurrentVal()));
  EXPECT_EQ(bus["TicketNextProfit"].get<double>(), city.Bus.TicketNextProfit());
  // City 2 is Paris, whose table value 1.172f reads like this once widened to double.
  EXPECT_EQ(bus["Parameters"]["TicketCostIncrease"].get<double>(), 1.1720000505447388);
  EXPECT_EQ(bus["Parameters"]["SpeedBaseVal"].get<double>(), double(4.9505f));
  EXPECT_EQ(tree["Cities"][0]["Station"]["CapacityMultiplier"].get<double>(), 1.0);
  EXPECT_EQ(tree["Cities"][0]["Station"]["StationBuildingTypeCosts"].size(), 5u);
  EXPECT_EQ(tree["Boosts"]["ProfitBoostMultiplier"], 2);
  EXPECT_EQ(tree["Cities"].size(), 9u);
  EXPECT_EQ(tree["Cities"][8]["FoodStall"]["Name"], "Burgers");
}

TEST_F(EconomyCommand, TableShowsEveryPathAndMarksDerivedValues) {
  const auto result = Economy({});
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find("Cities[8].Decorations.Cost"), std::string::npos);
  EXPECT_NE(result.out.find("Cities[0].Bus.TicketNextCost"), std::string::npos);
  EXPECT_NE(result.out.find("derived"), std::string::npos);
  EXPECT_NE(result.out.find("ProfitPerSecond"), std::string::npos);
}

TEST_F(EconomyCommand, BadSettingsAreUsageErrors) {
  // In turn: an unknown member, text for a number, an index one past the nine cities, a computed
  // value, and a setting without "=".
  const std::vector<std::string> settings = {"Cities[0].Bus.Nothing=1", "Player.Level=high", "ActiveCityIndex=9",
                                             "Cities[0].Bus.TicketNextCost=3", "Player.Level"};
  for (const std::string& setting : settings) {
    const auto result = Economy({"--set", setting});
    EXPECT_EQ(result.status, 2) << setting;
    // A refused setting must not leave part of a listing on standard output.
    EXPECT_TRUE(result.out.empty()) << setting;
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
  }
}

TEST_F(EconomyCommand, ShowsWithoutTouchingThePlayersPreferences) {
  // One readable file (whose language names the cities) and one damaged: neither may change.
  for (const std::string bytes : {R"({"floats": {"Subs1Timer": 7}, "strings": {"Language": "zh"}})", "{oops"}) {
    std::filesystem::create_directories(dataDir);
    // The stream written to below is a temporary, so the file is flushed and closed before the
    // tool starts.
    const auto prefs = dataDir / "prefs.json";
    { std::ofstream(prefs) << bytes; }
    const auto result = Economy({"--json"});
    ASSERT_EQ(result.status, 0) << result.err;
    std::ifstream in(prefs);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    // Comparing the whole listing also catches a backup or temporary file left beside prefs.json.
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir)) entries.push_back(entry.path().filename());
    EXPECT_EQ(entries, std::vector<std::string>{"prefs.json"}) << bytes;
    // Gives the second round an empty folder, so a leftover from the first cannot affect its
    // listing.
    std::filesystem::remove_all(dataDir);
  }
}

}  // namespace
}  // namespace omnibus
