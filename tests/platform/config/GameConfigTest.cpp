// config.json: the built-in tokens, a file that changes them, and every way a file can be wrong,
// each falling back to the built-in value of what it got wrong with a warning naming the key.

#include "platform/config/GameConfig.h"

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace omnibus {
namespace {

namespace fs = std::filesystem;

// Checks the defaults of a freshly constructed AnalyticsConfig. Tokens from the three maps and
// from the buttons are pooled before they are compared, so a token shared between two groups is
// caught as well as one repeated within a group. The sizes are fixed numbers and must change
// together with the built-in lists.
TEST(GameConfig, TheBuiltInTokensAreDistinctAndWellFormed) {
  const AnalyticsConfig analytics;
  EXPECT_EQ(analytics.adSourceTokens.size(), 7u);
  EXPECT_EQ(analytics.sessionTokens.size(), 10u);
  EXPECT_EQ(analytics.levelTokens.size(), 5u);
  std::vector<std::string> tokens;
  for (const auto* group : {&analytics.adSourceTokens, &analytics.sessionTokens, &analytics.levelTokens}) {
    for (const auto& [key, token] : *group) tokens.push_back(token);
  }
  for (const auto& [name, button] : analytics.buttons) {
    tokens.push_back(button.eventToken);
    EXPECT_TRUE(button.sendLogEvent) << name;
    EXPECT_FALSE(button.logEventName.empty()) << name;
  }
  for (const std::string& token : tokens) EXPECT_TRUE(IsAttributionToken(token)) << token;
  // The set drops repeats, so the two sizes agree only if no token occurs twice.
  EXPECT_EQ(std::set<std::string>(tokens.begin(), tokens.end()).size(), tokens.size());

  // A level is looked up by its decimal text. The map holds five entries, so these five levels are
  // all of its keys, and at() would throw if one of them were missing.
  for (const int level : {2, 3, 4, 5, 10}) EXPECT_EQ(analytics.LevelToken(level), analytics.levelTokens.at(std::to_string(level)));
  // A level without an entry yields an empty string. The neighbours 1, 6, 9 and 11 show that the
  // lookup neither rounds to nor falls back on the nearest level.
  for (const int level : {1, 6, 9, 11, 20}) EXPECT_EQ(analytics.LevelToken(level), "") << level;
}

TEST(GameConfig, AttributionTokensAreSixLowerCaseLettersOrDigits) {
  for (const char* good : {"abc123", "000000", "zzzzzz"}) EXPECT_TRUE(IsAttributionToken(good)) << good;
  // Several of these have the right length and fail on one character alone. The last is six bytes
  // long, two of them encoding a single accented letter, so only the check of each byte can refuse
  // it. Its literal is split because the hex escape would otherwise swallow the digits that
  // follow.
  for (const char* bad : {"", "abc12", "abc1234", "ABC123", "abc 12", "abc-12", "abc\n12", "ab\xc3\xa9""12"}) {
    EXPECT_FALSE(IsAttributionToken(bad)) << bad;
  }
}

// The folder exists but is empty. Absence is the one case that must stay silent; a link whose
// target is gone is reported instead, as a later test shows.
TEST(GameConfig, AMissingFileIsTheBuiltInConfigurationWithoutAWord) {
  test::TempFolder folder;
  test::LogCapture log;
  EXPECT_EQ(GameConfig::Read(folder.Path()).analytics, AnalyticsConfig{});
  EXPECT_TRUE(log.lines.empty());
}

// Expects exactly the named entries to change. Unknown sections at the top level pass without a
// warning, unlike unknown keys inside "analytics", which the next test expects to be reported.
TEST(GameConfig, AFileChangesWhatItNamesAndSkipsSectionsOfOtherPartsOfTheGame) {
  test::TempFolder folder;
  WriteFileAtomically(folder / GameConfig::kFileName, R"({
    "reminders": {"channel": "anything", "ids": [1, 2]},
    "analytics": {
      "adSourceTokens": {"RushHour": "r0sh01"},
      "sessionTokens": {"sessionTime300Plus": "long99"},
      "levelTokens": {"10": "ten010"},
      "buttons": {"MapButton": {"eventToken": "map777", "sendLogEvent": false, "logEventName": "Open_Map2"}}
    },
    "future": 1
  })");
  test::LogCapture log;
  const GameConfig config = GameConfig::Read(folder.Path());
  // Starts from the defaults and applies the same edits as the file, so the comparison of the
  // whole structure also fails if a setting the file never mentions has changed.
  AnalyticsConfig expected;
  expected.adSourceTokens["RushHour"] = "r0sh01";
  expected.sessionTokens["sessionTime300Plus"] = "long99";
  expected.levelTokens["10"] = "ten010";
  expected.buttons["MapButton"] = {"map777", false, "Open_Map2"};
  EXPECT_EQ(config.analytics, expected);
  // The streamed part is evaluated only when the expectation fails, so lines[0] is not touched
  // while the list is empty.
  EXPECT_TRUE(log.lines.empty()) << log.lines[0].message;
}

TEST(GameConfig, WhatIsWrongIsReportedByKeyAndKeepsItsBuiltInValue) {
  // One broken file: how to create it, the warnings it must cause in their exact order, and the
  // edits that must still take effect despite them.
  struct Case {
    std::string what;
    std::function<void(const fs::path& file)> place;
    std::vector<std::string> warnings;  ///< Each warning, after the file's path and ": ".
    // By default nothing from the file survives, so the expected result is the plain built-in
    // configuration.
    std::function<void(AnalyticsConfig&)> kept = [](AnalyticsConfig&) {};  ///< What the file still changes.
  };
  // Wraps fixed content as a function that writes it. The content is captured by value because the
  // writer runs later, in the loop, when the argument is long gone.
  auto text = [](std::string content) { return [content](const fs::path& file) { WriteFileAtomically(file, content); }; };
  // Byte positions in the messages count from one. In the first case byte 62 is the brace after
  // the trailing comma, and in the second byte 40 is the 0xff inside the string. The deeply nested
  // array has to end in the same ordinary warning as the short one. In the partly wrong files one
  // bad entry must not cost its valid neighbours: "fine45", "five55" and "map777" are still taken.
  const std::vector<Case> cases = {
      {"not JSON", text(R"({"analytics": {"sessionTokens": {"sessionTime0_15": "abc123",}}})"),
       {"it is not valid JSON (at byte 62); the built-in settings are used"}},
      {"not UTF-8", text("{\"analytics\": {\"levelTokens\": {\"2\": \"ab\xff""123\"}}}"),
       {"it is not valid JSON (at byte 40); the built-in settings are used"}},
      {"no object", text("[1, 2]"), {"expected a JSON object, found an array; the built-in settings are used"}},
      {"nested past reason", text(std::string(30000, '[') + std::string(30000, ']')),
       {"expected a JSON object, found an array; the built-in settings are used"}},
      {"a section of the wrong type", text(R"({"analytics": 5})"),
       {"analytics: expected an object, found a number; the built-in value is kept"}},
      {"tokens of the wrong form",
       text(R"({"analytics": {"sessionTokens": {"sessionTime0_15": "ABC123", "sessionTime15_30": "abc12",
            "sessionTime30_45": 7, "sessionTime45_60": "fine45"}, "adSourceTokens": []}})"),
       {"analytics.sessionTokens.sessionTime0_15: expected a token of six lower-case letters or digits, found "
        "\"ABC123\"; the built-in value is kept",
        "analytics.sessionTokens.sessionTime15_30: expected a token of six lower-case letters or digits, found "
        "\"abc12\"; the built-in value is kept",
        "analytics.sessionTokens.sessionTime30_45: expected a token of six lower-case letters or digits, found a "
        "number; the built-in value is kept",
        "analytics.adSourceTokens: expected an object of tokens, found an array; the built-in value is kept"},
       [](AnalyticsConfig& a) { a.sessionTokens["sessionTime45_60"] = "fine45"; }},
      {"unknown keys", text(R"({"analytics": {"sesionTokens": {}, "levelTokens": {"6": "six666", "5": "five55"}}})"),
       {"analytics.\"sesionTokens\": not a setting of this game; skipped",
        "analytics.levelTokens.\"6\": not a setting of this game; skipped"},
       [](AnalyticsConfig& a) { a.levelTokens["5"] = "five55"; }},
      {"buttons", text(R"({"analytics": {"buttons": {"MapButton": {"eventToken": "map777", "sendLogEvent": "yes",
            "logEventName": "Map Click!", "colour": 1}, "ShopButton": {}, "QuestsButton": null}}})"),
       {"analytics.buttons.MapButton.sendLogEvent: expected true or false, found \"yes\"; the built-in value is kept",
        "analytics.buttons.MapButton.logEventName: expected a name of 1 to 40 letters, digits or '_', found "
        "\"Map Click!\"; the built-in value is kept",
        "analytics.buttons.MapButton.\"colour\": not a setting of this game; skipped",
        "analytics.buttons.\"ShopButton\": not a setting of this game; skipped",
        "analytics.buttons.QuestsButton: expected an object, found null; the built-in value is kept"},
       [](AnalyticsConfig& a) { a.buttons["MapButton"].eventToken = "map777"; }},
      {"a long value, quoted short and safe for a terminal",
       text("{\"analytics\": {\"levelTokens\": {\"2\": \"\\u001b[2J" + std::string(500, 'x') + "\"}}}"),
       {"analytics.levelTokens.2: expected a token of six lower-case letters or digits, found "
        "\"\\u001b[2Jxxxxxxxxxxxxxxxxxxxx...\"; the built-in value is kept"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const fs::path file = folder / GameConfig::kFileName;
    c.place(file);
    // Capturing starts after the file is in place, so the list holds what reading logs and nothing
    // from the setup.
    test::LogCapture log;
    const GameConfig config = GameConfig::Read(folder.Path());
    AnalyticsConfig expected;
    c.kept(expected);
    EXPECT_EQ(config.analytics, expected);
    std::vector<std::string> warnings;
    for (const auto& line : log.lines) {
      EXPECT_EQ(line.level, LogLevel::Warning) << line.message;
      const std::string prefix = file.string() + ": ";
      // Searching backwards from position 0 can match only at the very start, so this tests that
      // the message begins with the path.
      EXPECT_EQ(line.message.rfind(prefix, 0), 0u) << line.message;
      warnings.push_back(line.message.substr(prefix.size()));
    }
    // Comparing whole lists checks the number, the wording and the order of the warnings at once.
    EXPECT_EQ(warnings, c.warnings);
  }
}

// Covers failures that concern the file as a whole, before there is any JSON to judge: no setting
// is taken over and exactly one warning is logged.
TEST(GameConfig, AFileThatCannotBeReadWholeIsReportedOnce) {
  struct Case {
    std::string what;
    std::function<void(const fs::path& file)> place;
    std::string reason;  ///< In the one warning.
  };
  // The first file is a single byte over the limit, and its expected text repeats the limit as a
  // number, so both must change together. The FIFO has no writer: a plain blocking open for
  // reading would wait forever, and the test would hang instead of failing. The dangling link must
  // not be mistaken for a missing file, which would be silent.
  const std::vector<Case> cases = {
      {"too large", [](const fs::path& file) { WriteFileAtomically(file, std::string(GameConfig::kMaxFileBytes + 1, ' ')); },
       "more than the 65536"},
      {"a folder", [](const fs::path& file) { fs::create_directory(file); }, "it is a folder"},
      {"a FIFO", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "it is a FIFO"},
      {"a link to nothing", [](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone", file); },
       "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempFolder folder;
    const fs::path file = folder / GameConfig::kFileName;
    c.place(file);
    test::LogCapture log;
    EXPECT_EQ(GameConfig::Read(folder.Path()).analytics, AnalyticsConfig{});
    // Fatal on purpose, because the checks below index the first line.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_NE(log.lines[0].message.find(file.string()), std::string::npos) << log.lines[0].message;
    EXPECT_NE(log.lines[0].message.find(c.reason), std::string::npos) << log.lines[0].message;
    EXPECT_NE(log.lines[0].message.find("the built-in settings are used"), std::string::npos) << log.lines[0].message;
  }
}

TEST(GameConfig, TheConfigurationInForceIsTheLastOneUsed) {
  GameConfig changed;
  changed.analytics.levelTokens["2"] = "two222";
  GameConfig::Use(changed);
  EXPECT_EQ(GameConfig::Current().analytics.LevelToken(2), "two222");
  // The configuration in force is shared by the whole process, so the defaults are put back for
  // the tests that run afterwards. The check before this does not abort the test on failure, so
  // this line is still reached.
  GameConfig::Use({});
  EXPECT_EQ(GameConfig::Current().analytics, AnalyticsConfig{});
}

}  // namespace
}  // namespace omnibus
