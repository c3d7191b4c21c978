// The level-up panel: opened by a level-up with the reward in the player's language (and three
// times it on the advert button), and paid without counting toward the next level.

#include "MainScreenFixture.h"

#include "progression/levels/LevelBar.h"
#include "rewards/buttons/RewardButton.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <functional>

namespace omnibus::testing {
namespace {

TEST(LevelUpPanel, ALevelUpOpensItWithTheRewardInThePlayersLanguageAndItPaysWithoutLevelProgress) {
  const struct {
    const char* language;
    // A function and not a fixed string, because the amount is known only once the handler has
    // worked out the reward.
    std::function<std::string(const std::string&)> text;
  } cases[] = {
      {"en", [](const std::string& money) { return "You got\n<size=72>" + money + "</size>\nfor leveling up!"; }},
      {"zh", [](const std::string& money) { return "恭喜获得\n<size=72>" + money + "</size>\n升级奖励"; }},
      {"fr", [](const std::string&) { return std::string("(as configured)"); }},
  };
  for (const auto& c : cases) {
    MainScreenGame game;
    // The label is made here and handed to the screen, so its starting text is known. French has
    // no wording of its own and must leave that text alone.
    Text& info = game.world.CreateGameObject("LevelUpRewardInfoText").AddComponent<Text>();
    info.text = "(as configured)";
    game.ui.LevelUpRewardInfoText = &info;
    PlayerLevelHandler& handler = BuildLevelBar(game.world);
    game.Seconds(1.0 / 60);
    PlayerPrefs::SetString("Language", c.language);

    handler.playerLevelUp();
    // Asked for after the level-up, and still the amount that the panel shows, triples for the
    // advert button and pays.
    const double reward = handler.CalculateReward();
    ASSERT_GT(reward, 0);
    EXPECT_EQ(info.text, c.text(MoneyFormat::Default(reward))) << c.language;
    EXPECT_EQ(game.ui.CurrentState, GameUI::State::LevelUpPanel) << c.language;
    EXPECT_TRUE(game.Named("LevelUpPanel").activeSelf()) << c.language;
    EXPECT_EQ(game.ui.LevelUpX3RewardButton->_amount, reward * 3) << c.language;
    EXPECT_EQ(game.TextOf("LevelUpX3RewardButtonAmount"), MoneyFormat::Default(reward * 3)) << c.language;

    // No frame runs between this reading and the payment, so income cannot blur the exact
    // comparison.
    const double before = game.economy.CurrentBalance;
    game.ui.PayLevelUpReward();
    EXPECT_EQ(game.economy.CurrentBalance, before + reward) << c.language;
    // The payment raises the balance but not amountEarned; otherwise a reward would itself push
    // the player toward the next level.
    EXPECT_EQ(handler.amountEarned, 0) << c.language;
  }
}

}  // namespace
}  // namespace omnibus::testing
