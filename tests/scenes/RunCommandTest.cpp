// `omnibus run` end to end: the JSON it prints, its repeatability and its usage errors.

#include "app/ToolRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace omnibus::testing {
namespace {

// Runs the tool for 30 seconds with `extra` after the common arguments and returns the JSON it
// printed, less the fields that measure the machine. A non-zero status is recorded with the tool's
// error text but does not stop the function, and output that is not JSON makes parse throw, which
// fails the test too.
nlohmann::json RunReport(const std::vector<std::string>& extra) {
  std::vector<std::string> arguments = {"run", "--headless", "--seconds", "30"};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  const ToolResult result = RunTool(arguments);
  EXPECT_EQ(result.status, 0) << result.err;
  nlohmann::json report = nlohmann::json::parse(result.out);
  // Wall-clock costs differ between two equal runs; left in, they would break both the comparison
  // of whole reports and the field count.
  for (const char* timing : {"FrameCostMeanUs", "FrameCostP99Us", "FrameCostMaxUs", "CrowdUpdateMeanUs",
                             "GameSecondsPerWallSecond"}) {
    report.erase(timing);
  }
  return report;
}

TEST(RunCommand, PrintsTheSameReportForTheSameSeed) {
  const nlohmann::json first = RunReport({"--seed", "4", "--city", "3"});
  for (const char* key : {"GameSeconds", "PassengersSpawned", "PassengersEnteredStation", "PassengersServed",
                          "BusesDispatched", "GoldenBuses", "TicketsPaid", "TicketsSum", "Balance",
                          "IncomePerMinuteMeasured", "IncomePerMinuteFormula", "PeakActiveAgents"}) {
    EXPECT_TRUE(first.contains(key)) << key;
  }
  // With the twelve names checked above, this pins the exact set: a new report field has to join
  // that list or the erased timings.
  EXPECT_EQ(first.size(), 12u);
  EXPECT_EQ(first, RunReport({"--seed", "4", "--city", "3"}));
  EXPECT_NEAR(first["GameSeconds"].get<double>(), 30, 1e-6);
}

TEST(RunCommand, AppliesSettingsAndStartOptions) {
  const nlohmann::json plain = RunReport({});
  const nlohmann::json changed = RunReport({"--set", "Cities[0].Bus.TicketLevel=20", "--golden-bus", "--speed-boost"});
  EXPECT_GT(changed["IncomePerMinuteFormula"].get<double>(), plain["IncomePerMinuteFormula"].get<double>());
  EXPECT_EQ(changed["GoldenBuses"], 1);
  // The boost doubles game time, not the length asked for: 30 seconds requested become 60 game
  // seconds.
  EXPECT_NEAR(changed["GameSeconds"].get<double>(), 60, 1e-6);
}

TEST(RunCommand, RefusesWhatItCannotRun) {
  EXPECT_EQ(RunTool({"run", "--seconds", "1"}).status, 2);
  EXPECT_EQ(RunTool({"run", "--headless", "--city", "9"}).status, 2);
  EXPECT_EQ(RunTool({"run", "--headless", "--set", "Cities[0].Nope=1"}).status, 2);
  // Not a number, nothing, less than a frame, or longer than ten years.
  for (const char* seconds : {"1e20", "inf", "nan", "-1", "0", "0.001", "315576001"}) {
    // The bad value alone must cause the refusal, so the error has to name the option and no
    // partial report may be printed.
    const ToolResult result = RunTool({"run", "--headless", "--seconds", seconds});
    EXPECT_EQ(result.status, 2) << seconds;
    EXPECT_NE(result.err.find("--seconds"), std::string::npos) << result.err;
    EXPECT_TRUE(result.out.empty()) << seconds;
  }
}

}  // namespace
}  // namespace omnibus::testing
