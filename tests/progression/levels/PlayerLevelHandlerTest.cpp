// Player levels: the bar that earnings fill, the level-up and what it sends, the titles.

#include "progression/ProgressionGame.h"
#include "progression/levels/LevelBar.h"

#include "platform/events/Subscription.h"
#include "rewards/ads/AdHandler.h"
#include "scenes/GameScenes.h"

#include <gtest/gtest.h>

#include <optional>

namespace omnibus::testing {
namespace {

// Adds a level bar to the test game and puts the level event into the same log as the sounds and
// the panel, so one vector shows their order. The subscription is declared after the base that
// holds the log, so it is gone before the log it writes to. A test sets the saved player data
// first, then calls Start; until then `handler` is null.
struct LevelGame : ProgressionGame {
  PlayerLevelHandler* handler = nullptr;
  int levelChanges = 0;
  Subscription levelChanged{PlayerLevelHandler::OnLevelChange, [this] {
                              ++levelChanges;
                              hooks.events.push_back("level change");
                            }};

  /// Starts the handler; `language` is the preference, none when unset.
  void Start(std::optional<std::string> language = std::nullopt) {
    if (language) PlayerPrefs::SetString("Language", *language);
    handler = &BuildLevelBar(world);
    // BuildLevelBar leaves the handler enabled but not started. This frame runs its start, which
    // reads the level, the saved progress and the language set above.
    Frames(1);
  }
  float bar() const { return handler->playerProgressBar->value(); }
  bool buttonShown() const { return handler->LevelUpButton->activeSelf(); }
};

// Holds a static edition for one scope. The end of the scope sets Global, not the edition that was
// there before, so two of these do not nest.
struct EditionFor {
  explicit EditionFor(AdHandler::PublishVersion version) { AdHandler::SetCurrentVersion(version); }
  ~EditionFor() { AdHandler::SetCurrentVersion(AdHandler::PublishVersion::Global); }
};

// Levels 9 and 10 stand on either side of a title change. 199 and 250 share a title, so the last
// one holds however high the level goes, and "fr" shows the English texts.
TEST(PlayerLevels, TheTitleChangesEveryTenLevelsInTheLanguageOfTheStart) {
  const struct {
    int level;
    std::optional<std::string> language;
    const char* title;
    const char* levelText;
  } cases[] = {
      {9, std::nullopt, "Newbie Driver", "Level 9"},   {10, std::nullopt, "Beginner Driver", "Level 10"},
      {199, "en", "Legendary Driver", "Level 199"},    {250, "en", "Legendary Driver", "Level 250"},
      {189, "en", "Epic Driver", "Level 189"},         {1, "fr", "Newbie Driver", "Level 1"},
      {9, "zh", "菜鸟司机", "等级 9"},                 {10, "zh", "初级司机", "等级 10"},
      {75, "zh", "中高级司机", "等级 75"},             {250, "zh", "传奇司机", "等级 250"},
  };
  for (const auto& c : cases) {
    LevelGame game;
    game.data.Player.Level = c.level;
    game.Start(c.language);
    EXPECT_EQ(game.handler->RankText->text, c.title) << c.level;
    EXPECT_EQ(game.handler->PlayerLevelText->text, c.levelText) << c.level;
    // The start itself raises the event once, with no level gained, so a listener must not take
    // the event as proof of a level-up.
    EXPECT_EQ(game.levelChanges, 1) << c.level;
  }
}

TEST(PlayerLevels, TheSavedBarIsCarriedOverAsAShareOfTheNewTarget) {
  const struct {
    float saved;
    float share;
    bool button;
  } cases[] = {{0.4f, 0.4f, false}, {0, 0, false}, {1, 1, true}};
  for (const auto& c : cases) {
    LevelGame game;
    game.data.Player.CurrentProgress = c.saved;
    game.Start();
    const double target = game.economy.ProfitPerSecond() * 60 * 1.5;
    EXPECT_DOUBLE_EQ(game.handler->targetBalance, target) << c.saved;
    // The share stays a float on purpose: 0.4f widened to double is about 0.400000006, and a
    // double 0.4 would miss this comparison.
    EXPECT_DOUBLE_EQ(game.handler->amountEarned, target * c.share) << c.saved;
    EXPECT_EQ(game.bar(), c.saved) << c.saved;
    EXPECT_EQ(game.buttonShown(), c.button) << c.saved;
    EXPECT_EQ(game.data.Player.CurrentProgress, c.saved) << c.saved;
  }
}

TEST(PlayerLevels, OnlyLevelEarningsFillTheBarAtHalfABarASecond) {
  LevelGame game;
  game.Start();
  const double target = game.handler->targetBalance;
  ASSERT_GT(target, 0);

  // The second argument decides whether money counts towards the level. Five targets' worth
  // without it leaves the bar at 0.
  game.economy.AddToBalance(target * 5, false);
  game.Seconds(1);
  EXPECT_EQ(game.bar(), 0);
  EXPECT_EQ(game.handler->amountEarned, 0);

  game.economy.AddToBalance(target / 2, true);
  EXPECT_FLOAT_EQ(game.handler->progressBarTarget, 0.5f);
  game.Seconds(0.5);
  EXPECT_NEAR(game.bar(), 0.25f, 0.01f);
  game.Seconds(1);
  EXPECT_FALSE(game.handler->isProgressBarFilling);
  EXPECT_GE(game.bar(), 0.5f);
  // At half a bar a second a frame adds about 0.0083, so the bar stops at the first step that
  // reaches 0.5, at most one step past it. The saved progress is that stopped value, overshoot
  // included.
  EXPECT_LT(game.bar(), 0.52f);
  EXPECT_EQ(game.data.Player.CurrentProgress, game.bar());
  EXPECT_FALSE(game.buttonShown());
}

TEST(PlayerLevels, ALevelUpDropsTheSurplusAndRunsItsStepsInOrder) {
  LevelGame game;
  game.Start();
  const double target = game.handler->targetBalance;
  game.economy.AddToBalance(target * 2, true);
  // A full bar takes two seconds to fill; the third shows that it stops at 1 although twice the
  // target was earned.
  game.Seconds(3);
  EXPECT_EQ(game.bar(), 1);
  EXPECT_TRUE(game.buttonShown());
  EXPECT_DOUBLE_EQ(game.handler->amountEarned, target * 2);

  game.hooks.Take();
  game.handler->playerLevelUp();
  EXPECT_EQ(game.hooks.Take(), (std::vector<std::string>{"sound LevelUp", "level-up panel", "level change"}));
  EXPECT_EQ(game.data.Player.Level, 2);
  EXPECT_EQ(game.handler->amountEarned, 0);
  EXPECT_EQ(game.bar(), 0);
  EXPECT_EQ(game.data.Player.CurrentProgress, 0);
  EXPECT_FALSE(game.buttonShown());
  EXPECT_EQ(game.handler->PlayerLevelText->text, "Level 2");
  EXPECT_TRUE(game.handler->IsLevelEnoughFor(2));
  EXPECT_FALSE(game.handler->IsLevelEnoughFor(3));
  // The reward is 36 seconds of income, the next target 90.
  EXPECT_DOUBLE_EQ(game.handler->CalculateReward(), game.economy.ProfitPerSecond() * 60 * 0.6);
  // The target follows income and not the level. Nothing here raised the income, so level 2 asks
  // for the same amount.
  EXPECT_DOUBLE_EQ(game.handler->targetBalance, target);
}

TEST(PlayerLevels, ALevelUpIsReportedInTheGlobalEditionWhereTheAdvertFlowRuns) {
  using Json = nlohmann::json;
  const auto token = [](const char* name) { return Json{{"service", "attribution"}, {"name", name}}; };
  const auto leveledUp = [](int level) {
    return Json{{"service", "eventlog"}, {"name", "PlayerLeveledUp"}, {"parameter", "ToLevel"}, {"value", level}};
  };
  // The level reached picks the token, not the level left: from 1 the line carries the level 2
  // token. Both the Global edition and a running AdHandler are needed, and the attribution line
  // comes first.
  const struct {
    AdHandler::PublishVersion edition;
    int from;
    std::vector<Json> lines;
    bool advertFlow = true;  ///< The game's AdHandler runs.
  } cases[] = {
      {AdHandler::PublishVersion::Global, 5, {token(""), leveledUp(6)}},
      {AdHandler::PublishVersion::Global, 1, {token("lvl2aa"), leveledUp(2)}},
      {AdHandler::PublishVersion::Global, 9, {token("lvl10e"), leveledUp(10)}},
      {AdHandler::PublishVersion::Orvale, 5, {}},
      {AdHandler::PublishVersion::Global, 5, {}, false},
  };
  for (const auto& c : cases) {
    // The order of these locals matters: the analytics file is open before the game exists and
    // closes after the game is gone, and the edition is reset last.
    EditionFor edition(c.edition);
    AnalyticsLines analytics;
    LevelGame game;
    if (c.advertFlow) BuildAdHandler(game.world);
    game.data.Player.Level = c.from;
    game.Start();
    // The bar is still empty here. playerLevelUp does not check it, so holding back an early
    // level-up is left to the button's visibility.
    game.handler->playerLevelUp();
    EXPECT_EQ(analytics.Read(), c.lines) << c.from << (c.advertFlow ? "" : " without the advert flow");
  }
}

}  // namespace
}  // namespace omnibus::testing
