/*
 * Feeds short scripts to ParseAutoTestScript through an in-memory stream and checks both outcomes.
 * A good script comes back as one command per instruction, in script order, with the fields its
 * verb uses filled in. A bad one throws AutoTestScriptError, whose message starts with the number
 * of the offending line.
 */
#include "app/window/AutoTestScript.h"

#include <gtest/gtest.h>

#include <sstream>

namespace omnibus {
namespace {

std::vector<AutoTestCommand> Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseAutoTestScript(in);
}

TEST(AutoTestScript, ReadsEveryCommand) {
  const auto commands = Parse(
      "# a new game\n"
      "\n"
      "wait 6.5\n"
      "  click SettingsButton  \n"
      "tap 270 480\n"
      "expect CurrentBalanceText <sprite=0>500\n"
      "expect IdleRewardsInfoText You got\\n<size=72>5</size>\\noffline earnings!\n"
      "screenshot docs/new game.png\n"
      "key Escape\n"
      "resize 1600 500\n"
      "quit\n");
  ASSERT_EQ(commands.size(), 9u);
  EXPECT_EQ(commands[0].verb, AutoTestVerb::Wait);
  EXPECT_DOUBLE_EQ(commands[0].seconds, 6.5);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[1].verb, AutoTestVerb::Click);
  EXPECT_EQ(commands[1].name, "SettingsButton");
  EXPECT_EQ(commands[2].verb, AutoTestVerb::Tap);
  EXPECT_FLOAT_EQ(commands[2].x, 270);
  EXPECT_FLOAT_EQ(commands[2].y, 480);
  EXPECT_EQ(commands[3].name, "CurrentBalanceText");
  EXPECT_EQ(commands[3].text, "<sprite=0>500");
  // The script holds a backslash and an n as two characters; the parser makes them one line break,
  // so a text of several lines fits on one script line.
  EXPECT_EQ(commands[4].text, "You got\n<size=72>5</size>\noffline earnings!");
  EXPECT_EQ(commands[5].verb, AutoTestVerb::Screenshot);
  EXPECT_EQ(commands[5].name, "docs/new game.png");
  EXPECT_EQ(commands[6].verb, AutoTestVerb::Key);
  EXPECT_EQ(commands[6].name, "Escape");
  EXPECT_EQ(commands[7].verb, AutoTestVerb::Resize);
  EXPECT_FLOAT_EQ(commands[7].x, 1600);
  EXPECT_FLOAT_EQ(commands[7].y, 500);
  EXPECT_EQ(commands[8].verb, AutoTestVerb::Quit);
}

TEST(AutoTestScript, RefusesABadLineNamingIt) {
  // The two-line case has a good first line, which shows that the number follows the bad line.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"jump 3", "line 1: unknown command \"jump\""},
      {"wait\n", "line 1: expected seconds of game time"},
      {"wait 1\nwait -2", "line 2: wait needs seconds >= 0"},
      {"wait nan", "line 1: expected seconds of game time"},
      {"tap 10", "line 1: tap needs X and Y"},
      {"tap 10 20 30", "line 1: tap needs X and Y"},
      {"tap ten 20", "line 1: expected X in pixels"},
      {"click", "line 1: click needs an object name"},
      {"key", "line 1: key needs a key name"},
      {"resize 800", "line 1: resize needs W and H"},
      {"resize 0 600", "line 1: resize needs W and H of at least 1"},
      {"expect", "line 1: expect needs an object name"},
      {"screenshot", "line 1: screenshot needs a path"},
      {"quit now", "line 1: quit takes nothing after it"},
  };
  for (const auto& [script, message] : cases) {
    try {
      Parse(script);
      ADD_FAILURE() << script << " was accepted";
    } catch (const AutoTestScriptError& error) {
      // Searching backwards from position 0 can match only at the start, so this is a prefix test
      // and the message may say more after it.
      EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << script << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace omnibus
