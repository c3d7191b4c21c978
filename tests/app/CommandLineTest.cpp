/*
 * Runs the tool through RunTool and judges it by exit status, output and error text: help and
 * version succeed, while bad usage gives status 2 and a single line of reason.
 */
#include "ToolRun.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace omnibus {
namespace {

using testing::RunTool;

TEST(CommandLine, HelpAndVersionSucceed) {
  const auto help = RunTool({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("economy"), std::string::npos);
  EXPECT_NE(help.out.find("money"), std::string::npos);
  const auto version = RunTool({"--version"});
  EXPECT_EQ(version.status, 0);
  // rfind with position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(version.out.rfind("omnibus ", 0), 0u) << version.out;
}

TEST(CommandLine, BadUsageIsStatusTwoWithAOneLineReason) {
  // An unknown command, an unknown option, two options without their value, then arguments
  // carrying raw control characters.
  const std::vector<std::vector<std::string>> commands = {
      {"frobnicate"}, {"economy", "--bogus"}, {"economy", "--set"}, {"--data-dir"},
      // What was typed is quoted escaped, so it cannot steer the terminal.
      {"money", "1\x1b[2J"}, {"economy", "--set", "Cities[0].Bus.SpeedLevel=\x1b]0;x\x07"}};
  for (const auto& command : commands) {
    const auto result = RunTool(command);
    EXPECT_EQ(result.status, 2) << command.front();
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << result.err;
    EXPECT_EQ(result.err.rfind("omnibus: ", 0), 0u) << result.err;
    // The unsigned cast keeps bytes of non-ASCII characters from counting as negative and so as
    // control characters.
    EXPECT_EQ(std::count_if(result.err.begin(), result.err.end(),
                            [](char c) { return c != '\n' && static_cast<unsigned char>(c) < 0x20; }),
              0)
        << result.err;
  }
}

}  // namespace
}  // namespace omnibus
