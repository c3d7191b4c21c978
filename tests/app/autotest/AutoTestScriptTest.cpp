/*
 * Checks how the text of an auto-test script becomes a list of commands, and which error a bad
 * line gives. Scripts are fed in as strings through Parse, and the tests look at the fields each
 * command fills: verb, name, text, numbers, flag, key and line. Refusals arrive as
 * AutoTestScriptError, whose message starts with the line number. The last test ties the parser to
 * EscapeLineBreaks, which has to produce text the parser turns back into the original.
 */
#include "app/autotest/AutoTestScript.h"

#include <gtest/gtest.h>

#include <sstream>

namespace omnibus {
namespace {

std::vector<AutoTestCommand> Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseAutoTestScript(in);
}

// The expected indexes below follow the order of the script's lines, so a command inserted in the
// middle shifts all the later ones. The clipboard commands have a test of their own.
TEST(AutoTestScript, ReadsEveryCommand) {
  const auto commands = Parse(
      "# a new game\n"
      "\n"
      "wait 6.5\n"
      "  click SettingsPanel/Close Button  \n"
      "tap 270 480\n"
      "expect CurrentBalanceText <sprite=0>500\n"
      "expect IdleRewardsInfoText You got\\n<size=72>5</size>\\noffline earnings!\n"
      "screenshot docs/new game.png\n"
      "key escape\n"
      "resize 1600 500\n"
      "state Cities[0].Bus.TicketLevel\n"
      "set Cities[5].Name=Old\\nTown\n"
      "pref Language\n"
      "pref Volume=0.5\n"
      "pref Language:string=a=b\n"
      "pref ActiveQuest:int=3\n"
      "text QuestsPanel/ClaimButton\n"
      "shown WelcomeBackPanel\n"
      "expect-shown Welcome Back Panel false\n"
      "interactable UpgradeButton\n"
      "clock +3600\n"
      "clock -1.5\n"
      "focus false\n"
      "restart\n"
      "key AC Back\n"
      "quit\n"
      "slide Settings/Music Volume 0.25\n");
  // Stops the test on a wrong count, as the checks below would otherwise index past the end of the
  // list.
  ASSERT_EQ(commands.size(), 25u);
  EXPECT_EQ(commands[0].verb, AutoTestVerb::Wait);
  EXPECT_DOUBLE_EQ(commands[0].seconds, 6.5);
  EXPECT_EQ(commands[0].line, 3);
  EXPECT_EQ(commands[1].verb, AutoTestVerb::Click);
  // Spaces around the line are dropped, while the one inside the object's name is kept.
  EXPECT_EQ(commands[1].name, "SettingsPanel/Close Button");
  EXPECT_EQ(commands[2].verb, AutoTestVerb::Tap);
  EXPECT_FLOAT_EQ(commands[2].x, 270);
  EXPECT_FLOAT_EQ(commands[2].y, 480);
  // The first word after expect is the name and the rest of the line is the text, spaces included.
  EXPECT_EQ(commands[3].name, "CurrentBalanceText");
  EXPECT_EQ(commands[3].text, "<sprite=0>500");
  // The script holds a backslash followed by n, which the parser turns into a real line break.
  EXPECT_EQ(commands[4].text, "You got\n<size=72>5</size>\noffline earnings!");
  EXPECT_EQ(commands[5].verb, AutoTestVerb::Screenshot);
  EXPECT_EQ(commands[5].name, "docs/new game.png");
  EXPECT_EQ(commands[6].verb, AutoTestVerb::Key);
  EXPECT_EQ(commands[6].key, ScriptKey::Escape);
  EXPECT_EQ(commands[7].verb, AutoTestVerb::Resize);
  EXPECT_FLOAT_EQ(commands[7].x, 1600);
  EXPECT_FLOAT_EQ(commands[7].y, 500);
  EXPECT_EQ(commands[8].verb, AutoTestVerb::State);
  EXPECT_EQ(commands[8].name, "Cities[0].Bus.TicketLevel");
  EXPECT_EQ(commands[9].verb, AutoTestVerb::Set);
  // The line is split at the equals sign: the path goes into name and the value into text, where
  // \n becomes a line break as it does for expect.
  EXPECT_EQ(commands[9].name, "Cities[5].Name");
  EXPECT_EQ(commands[9].text, "Old\nTown");
  EXPECT_EQ(commands[10].verb, AutoTestVerb::Pref);
  EXPECT_EQ(commands[10].name, "Language");
  // The same word pref gives two verbs: without an equals sign it is Pref, with one it is SetPref.
  // A value with no type after the key gets AsStored.
  EXPECT_EQ(commands[11].verb, AutoTestVerb::SetPref);
  EXPECT_EQ(commands[11].prefType, PrefType::AsStored);
  EXPECT_EQ(commands[11].text, "0.5");
  EXPECT_EQ(commands[12].prefType, PrefType::String);
  EXPECT_EQ(commands[12].name, "Language");
  // Only the first equals sign separates key from value: Language:string=a=b gives the key
  // Language, the type String and the value a=b.
  EXPECT_EQ(commands[12].text, "a=b");
  EXPECT_EQ(commands[13].prefType, PrefType::Int);
  EXPECT_EQ(commands[13].name, "ActiveQuest");
  EXPECT_EQ(commands[14].verb, AutoTestVerb::Text);
  EXPECT_EQ(commands[14].name, "QuestsPanel/ClaimButton");
  EXPECT_EQ(commands[15].verb, AutoTestVerb::Shown);
  EXPECT_EQ(commands[16].verb, AutoTestVerb::ExpectShown);
  // The last word is the flag and everything before it the name, so a name with spaces needs no
  // quotes.
  EXPECT_EQ(commands[16].name, "Welcome Back Panel");
  EXPECT_FALSE(commands[16].flag);
  EXPECT_EQ(commands[17].verb, AutoTestVerb::Interactable);
  EXPECT_EQ(commands[18].verb, AutoTestVerb::Clock);
  EXPECT_DOUBLE_EQ(commands[18].seconds, 3600);
  // The sign is part of the syntax and gives the direction: +3600 is stored as 3600 and -1.5 as
  // -1.5, while a bare 3600 is refused below.
  EXPECT_DOUBLE_EQ(commands[19].seconds, -1.5);
  EXPECT_EQ(commands[20].verb, AutoTestVerb::Focus);
  EXPECT_FALSE(commands[20].flag);
  EXPECT_EQ(commands[21].verb, AutoTestVerb::Restart);
  EXPECT_EQ(commands[22].key, ScriptKey::Back);
  EXPECT_EQ(commands[23].verb, AutoTestVerb::Quit);
  EXPECT_EQ(commands[24].verb, AutoTestVerb::Slide);
  EXPECT_EQ(commands[24].name, "Settings/Music Volume");
  // A slide keeps its fraction in x, the field that holds pixels for tap and resize.
  EXPECT_FLOAT_EQ(commands[24].x, 0.25f);
}

TEST(AutoTestScript, ReadsAndSetsTheClipboard) {
  const auto commands = Parse("clipboard\nclipboard set omnibus-save-v1.3.AAAA.x y\\n\nclipboard set\n");
  ASSERT_EQ(commands.size(), 3u);
  EXPECT_EQ(commands[0].verb, AutoTestVerb::Clipboard);
  EXPECT_EQ(commands[1].verb, AutoTestVerb::SetClipboard);
  // The escaped \n becomes part of the text, while the real line break after it ends the command.
  EXPECT_EQ(commands[1].text, "omnibus-save-v1.3.AAAA.x y\n");
  EXPECT_EQ(commands[2].verb, AutoTestVerb::SetClipboard);
  // With set and nothing after it, the command writes an empty text; clipboard alone is the
  // reading command.
  EXPECT_EQ(commands[2].text, "");
}

// Some refusals depend on the stage that fails. In wait nan the number itself is rejected, while
// wait -2 is read as a number and then fails the range check. In expect-shown true the only word
// is taken as the flag, which leaves no name.
TEST(AutoTestScript, RefusesABadLineNamingIt) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"jump 3", "line 1: unknown command \"jump\""},
      {"wait\n", "line 1: expected seconds of game time"},
      {"wait 1\nwait -2", "line 2: wait needs seconds >= 0"},
      {"wait nan", "line 1: expected seconds of game time"},
      {"tap 10", "line 1: tap needs X and Y"},
      {"tap 10 20 30", "line 1: tap needs X and Y"},
      {"tap ten 20", "line 1: expected X in pixels"},
      {"click", "line 1: click needs an object name"},
      {"slide MusicVolumeSlider", "line 1: slide needs a slider's name and a fraction"},
      {"slide MusicVolumeSlider half", "line 1: expected a fraction of the width"},
      {"slide MusicVolumeSlider 1.5", "line 1: slide needs a fraction from 0 to 1"},
      {"key", "line 1: key needs a key name"},
      {"key Esc", "line 1: key Esc: no key of that name (Escape, Back, U, F11)"},
      {"resize 800", "line 1: resize needs W and H"},
      {"resize 0 600", "line 1: resize needs W and H of at least 1"},
      {"expect", "line 1: expect needs an object name"},
      {"expect-shown Panel maybe", "line 1: expect-shown needs true or false"},
      {"expect-shown true", "line 1: expect-shown needs an object name"},
      {"screenshot", "line 1: screenshot needs a path"},
      {"quit now", "line 1: quit takes nothing after it"},
      {"restart 2", "line 1: restart takes nothing after it"},
      {"scene 4", "line 1: scene takes nothing after it"},
      {"state", "line 1: state needs a PATH"},
      {"state CurrentBalance=5", "line 1: state needs a PATH"},
      {"set CurrentBalance", "line 1: set needs PATH=VALUE"},
      {"set =5", "line 1: set needs PATH=VALUE"},
      {"pref", "line 1: pref needs a KEY"},
      {"pref :int=3", "line 1: pref needs KEY=VALUE with a key"},
      {"clock 3600", "line 1: clock needs +SECONDS"},
      {"clock +an hour", "line 1: expected +SECONDS"},
      {"focus", "line 1: focus needs true or false"},
      {"text\nshown X", "line 1: text needs an object name"},
      {"shown X\ninteractable", "line 2: interactable needs an object name"},
      {"clipboard get", "line 1: clipboard takes nothing, or set TEXT"},
  };
  for (const auto& [script, message] : cases) {
    try {
      Parse(script);
      ADD_FAILURE() << script << " was accepted";
    } catch (const AutoTestScriptError& error) {
      // Searching backwards from position 0 can match only at the start, so this tests for a
      // prefix and lets the message continue after it.
      EXPECT_EQ(std::string(error.what()).rfind(message, 0), 0u) << script << ": " << error.what();
    }
  }
}

// The third text holds a backslash and an n that are not a line break, and they must come back as
// those two characters. The empty text checks that expect accepts a name with nothing after it.
TEST(AutoTestScript, PrintedTextReadsBackAsTheSameText) {
  for (const std::string text : {"plain", "two\nlines", "a \\n stays", "back\\slash\n", ""}) {
    const auto commands = Parse("expect Label " + EscapeLineBreaks(text) + "\n");
    // A line break left unescaped would end the expect line early and leave its remainder as a
    // separate script line.
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].text, text);
  }
}

}  // namespace
}  // namespace omnibus
