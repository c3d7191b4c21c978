// The time-travel rows' span line and the payout of a gem row.

#include "rewards/CoinLog.h"
#include "rewards/timetravel/TimeTravelRow.h"
#include "shell/main/MainScreenFixture.h"

#include <gtest/gtest.h>

namespace omnibus::testing {
namespace {

TEST(TimeTravelRow, TheSpanLineCountsWholeMinutesRoundedDown) {
  const struct {
    int seconds;
    bool chinese;
    const char* line;
  } cases[] = {
      {7200, false, "Travel 120 minutes and get"},
      {90, false, "Travel 1 minutes and get"},
      {59, false, "Travel 0 minutes and get"},
      {21600, true, "时空旅行 360 分钟，获得"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeTravelRow::DurationLabel(c.seconds, c.chinese), c.line) << c.seconds;
}

TEST(TimeTravelRow, APayoutIsTheSpansIncomeAsItIsNowWithoutLevelProgressAndFliesTwentyFiveCoins) {
  MainScreenGame game;
  game.Seconds(1.0 / 60);
  CoinLog coins;  // in place of the screen's coin spawner
  game.ui.OpenDialogPanel(GameUI::State::TimeTravelPanel);
  TimeTravelRow& row = *game.Named("TimeTravelRow2").GetComponent<TimeTravelRow>();
  game.economy.SetBalance(0);
  // Paid on the income at the time of payment, not as the panel showed it.
  game.city().Bus.TicketLevel += 10;
  const double income = game.economy.ProfitPerSecond();
  row.PayTravelProfit();
  EXPECT_DOUBLE_EQ(game.economy.CurrentBalance, income * 7200);
  EXPECT_EQ(game.data.Player.CurrentProgress, 0);
  EXPECT_EQ(coins.bursts, std::vector<std::string>{"Coin 25"});
}

}  // namespace
}  // namespace omnibus::testing
