// The player's number notation: read from the preferences at start, saved when chosen, and
// named on the settings button with an example in both languages.

#include "platform/LogCapture.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shell/settings/NotationButton.h"
#include "shell/settings/NotationSetting.h"

#include <gtest/gtest.h>

#include <optional>

namespace omnibus {
namespace {

struct NotationSettingTest : ::testing::Test {
  void SetUp() override { PlayerPrefs::UseDefault(); }
  void TearDown() override {
    MoneyFormat::SetNotation(NumberNotation::Letters);
    PlayerPrefs::UseDefault();
  }
};

TEST_F(NotationSettingTest, TheStartReadsThePreferenceAndFallsBackToTheLetters) {
  const struct {
    std::optional<int> stored;  ///< Absent: no preference.
    NumberNotation loaded;
    bool warned;
  } cases[] = {
      {std::nullopt, NumberNotation::Letters, false}, {0, NumberNotation::Letters, false},
      {1, NumberNotation::Scientific, false},         {2, NumberNotation::Engineering, false},
      {3, NumberNotation::Letters, true},             {-1, NumberNotation::Letters, true},
  };
  for (const auto& c : cases) {
    PlayerPrefs::UseDefault();
    if (c.stored) PlayerPrefs::SetInt(NotationSetting::kKey, *c.stored);
    // What the last game left must not leak into this one.
    MoneyFormat::SetNotation(NumberNotation::Engineering);
    test::LogCapture log;
    NotationSetting::Load();
    EXPECT_EQ(MoneyFormat::Notation(), c.loaded) << c.stored.value_or(-99);
    EXPECT_EQ(log.lines.size(), c.warned ? 1u : 0u) << c.stored.value_or(-99);
  }
}

TEST_F(NotationSettingTest, AChoiceIsSavedAndTheButtonCyclesThroughAllThree) {
  NumberNotation notation = NumberNotation::Letters;
  for (const int expected : {1, 2, 0}) {
    notation = NotationSetting::Next(notation);
    NotationSetting::Choose(notation);
    EXPECT_EQ(static_cast<int>(MoneyFormat::Notation()), expected);
    EXPECT_EQ(PlayerPrefs::GetInt(NotationSetting::kKey, -1), expected);
  }
}

TEST_F(NotationSettingTest, TheButtonNamesEachNotationWithAnExampleWrittenInIt) {
  const struct {
    NumberNotation notation;
    const char* english;
    const char* chinese;
  } cases[] = {
      {NumberNotation::Letters, "Letters\n12.3AA", "字母\n12.3AA"},
      {NumberNotation::Scientific, "Scientific\n1.23e16", "科学记数\n1.23e16"},
      {NumberNotation::Engineering, "Engineering\n12.3e15", "工程记数\n12.3e15"},
  };
  // The example is written in the named notation, whichever one is in use.
  MoneyFormat::SetNotation(NumberNotation::Scientific);
  for (const auto& c : cases) {
    EXPECT_EQ(NotationButton::LabelText(c.notation, false), c.english);
    EXPECT_EQ(NotationButton::LabelText(c.notation, true), c.chinese);
  }
}

}  // namespace
}  // namespace omnibus
