// The daily-reward calendar on the main screen, where a script cannot look: the day rules at
// their edges, what a claim writes and pays, the refused second claim, the reminder asked for
// at quit, the panel's words, and when the panel opens by itself.

#include "platform/LogCapture.h"
#include "platform/clock/LocalClock.h"
#include "platform/ui/Button.h"
#include "progression/levels/PlayerLevelHandler.h"
#include "rewards/CoinLog.h"
#include "shell/dailyrewards/DailyRewardUI.h"
#include "shell/dailyrewards/DailyRewards.h"
#include "shell/dailyrewards/DailyRewardsInterface.h"
#include "shell/main/MainScreenFixture.h"
#include "shell/main/UpgradePanelHandler.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

// Drives the daily-reward calendar of a whole main-screen game with the clock stopped at noon on
// 25 December 2026, Central European time. The calendar tests mostly store a past claim in the
// preferences, act through the panel, a quit or some frames, and then read the calendar, the
// cells, the balances, the stored keys and the log. Time zone, clock and reminder service are
// shared by the process, so guards set them and undo that when destroyed. Tables that store one
// claim after another clear the preferences before each case. The wording functions are static and
// are tested without a game.
constexpr std::int64_t kSecond = DateTime::kTicksPerSecond;

/// Central European time while it lives: the claim's text carries "+01:00" in December.
struct CentralEuropeanTime {
  // Stays empty when TZ was not set at all, so the destructor can unset it again rather than leave
  // an empty value. It holds a copy because setenv may invalidate the text getenv returned.
  std::optional<std::string> old;
  CentralEuropeanTime() {
    if (const char* zone = getenv("TZ")) old = zone;
    // A POSIX rule whose sign runs backwards: CET-1 is one hour ahead of UTC. Summer time lasts
    // from the last Sunday of March to the last Sunday of October, so the December dates here get
    // +01:00.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    // Changing the variable alone need not reach the C library's time functions; tzset makes them
    // take up the new rule.
    tzset();
  }
  ~CentralEuropeanTime() {
    if (old) setenv("TZ", old->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
};

const DateTime kNow = DateTime::FromCivil(2026, 12, 25, 12, 0, 0, 0, DateTimeKind::Local);

// With the time standing still, texts such as "24h 0m 0s" can be compared exactly even after
// frames have been played.
struct StoppedAt {
  explicit StoppedAt(DateTime now) { LocalClock::SetFixed(now); }
  ~StoppedAt() { LocalClock::SetFixed(std::nullopt); }
};

/// The reminders asked for, as "ntf_04 23:0:0 title / body".
struct ReminderLog final : ReminderRequests {
  std::vector<std::string> asked;
  // The hook is a plain pointer to this object, and the destructor sets it to null rather than to
  // an earlier log, so two of these must not overlap.
  ReminderLog() { PersistData::reminders = this; }
  ~ReminderLog() { PersistData::reminders = nullptr; }
  void ScheduleNotification(int hours, int minutes, int seconds, const std::string& title, const std::string& body,
                            const std::string& id) override {
    asked.push_back(id + " " + std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds) +
                    " " + title + " / " + body);
  }
};

// The order of members matters: zone and clock are set before the game is built and undone after
// it is gone. The two references point into the game and so must follow it.
class DailyRewardsTest : public ::testing::Test {
 protected:
  CentralEuropeanTime zone;
  StoppedAt clock{kNow};
  MainScreenGame game;
  DailyRewards& calendar = *game.ui.DailyRewardsInstance;
  DailyRewardsInterface& panel = *calendar.gameObject().GetComponent<DailyRewardsInterface>();

  /// The claim of `day` this many hours before now.
  static void ClaimedHoursAgo(int day, double hours) {
    // A negative count of hours puts the claim in the future: -30 stores a time 108,000 seconds
    // after now. A fraction of a tick is cut off.
    const DateTime then{kNow.Ticks - static_cast<std::int64_t>(hours * 3600 * kSecond), DateTimeKind::Local};
    PlayerPrefs::SetString(DailyRewards::kLastRewardTimeKey, LocalClock::ToRoundTrip(then));
    PlayerPrefs::SetInt(DailyRewards::kLastRewardKey, day);
  }
  /// The cells' states, day 1 first: A can be claimed now, U is to come, C was claimed.
  std::string States() const {
    std::string states;
    for (const DailyRewardUI* cell : panel.cells) {
      states += cell->state == DailyRewardUI::DailyRewardState::UNCLAIMED_AVAILABLE     ? 'A'
                : cell->state == DailyRewardUI::DailyRewardState::UNCLAIMED_UNAVAILABLE ? 'U'
                                                                                         : 'C';
    }
    return states;
  }
  bool BadgeShown() const { return game.ui.DailyRewardsNotificationBadge->activeSelf(); }
  // Runs the button's listeners directly, the same handlers a click on it would reach.
  void Claim() { panel.claimButton->onClick.Invoke(); }
};

TEST_F(DailyRewardsTest, TheDayOnOfferFollowsWholeDaysSinceTheLastClaim) {
  struct Case {
    const char* what;
    int lastDay;          ///< 0: nothing stored.
    double hoursAgo;
    int available;
    int lastReward;
    const char* states;
  };
  // One second in the table's unit, hours: 24 less this is 86,399 seconds, the last moment before
  // a whole day has passed.
  constexpr double kSecondShort = 1.0 / 3600;
  // Under 24 hours nothing is on offer, which reads as 0. From 24 up to 48 hours the next day is,
  // so a claim of day 2 leads to day 3. At 48 hours, or after day 7, the week restarts at day 1
  // and the last reward reads 0. A claim 30 hours in the future counts like one 30 hours in the
  // past.
  const Case kCases[] = {
      {"the first claim ever", 0, 0, 1, 0, "AUUUUUU"},
      {"just claimed", 2, 0, 0, 2, "CCUUUUU"},
      {"a second short of a day", 2, 24 - kSecondShort, 0, 2, "CCUUUUU"},
      {"a whole day", 2, 24, 3, 2, "CCAUUUU"},
      {"30 hours", 2, 30, 3, 2, "CCAUUUU"},
      {"a second short of two days", 2, 48 - kSecondShort, 3, 2, "CCAUUUU"},
      {"two days: the week starts again", 2, 48, 1, 0, "AUUUUUU"},
      {"50 hours", 2, 50, 1, 0, "AUUUUUU"},
      {"a day after the week's last", 7, 30, 1, 0, "AUUUUUU"},
      {"the clock set back 30 hours", 2, -30, 3, 2, "CCAUUUU"},
      {"a day the week does not have", 9, 30, 1, 0, "AUUUUUU"},
  };
  game.Seconds(1.0 / 60);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteAll();
    // Day 0 leaves both keys missing, which is how a player who never claimed looks.
    if (c.lastDay > 0) ClaimedHoursAgo(c.lastDay, c.hoursAgo);
    panel.UpdateUI();
    EXPECT_EQ(calendar.availableReward, c.available);
    EXPECT_EQ(calendar.lastReward, c.lastReward);
    EXPECT_EQ(States(), c.states);
    EXPECT_EQ(panel.isRewardAvailableNow, c.available > 0);
    // The claim button and the countdown take turns: in every case exactly one of them is active.
    EXPECT_EQ(panel.claimButton->gameObject().activeSelf(), c.available > 0);
    EXPECT_EQ(panel.countdownText->gameObject().activeSelf(), c.available == 0);
  }
}

TEST_F(DailyRewardsTest, AnUnreadableClaimTimeStartsTheWeekAgainAndIsToldOnce) {
  game.Seconds(1.0 / 60);
  // A person can read this date, but it is not the round-trip form a claim writes. The day 3
  // stored beside it then counts for nothing and day 1 is offered.
  PlayerPrefs::SetString(DailyRewards::kLastRewardTimeKey, "25/12/2026 12:00:00");
  PlayerPrefs::SetInt(DailyRewards::kLastRewardKey, 3);
  const test::LogCapture log;
  // Two updates meet the same bad text, yet a single log line is expected, so a panel that updates
  // often does not fill the log.
  panel.UpdateUI();
  panel.UpdateUI();
  EXPECT_EQ(calendar.availableReward, 1);
  EXPECT_EQ(States(), "AUUUUUU");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].message, "daily rewards: the last claim's time \"25/12/2026 12:00:00\" cannot be read");
}

TEST_F(DailyRewardsTest, AStoredClockShiftBeyondTheCalendarStopsAtItsFirstOrLastMoment) {
  struct Case {
    std::int32_t hours;
    std::int64_t ticks;
  };
  // 300,000,000 hours are about 34,000 years, far past either end of the calendar, so the moment
  // is held at the last tick or at 0. The smallest int is written as a subtraction because
  // 2,147,483,648 does not fit in an int.
  const Case kCases[] = {
      {5, kNow.Ticks + 5 * 3600 * kSecond},
      {-5, kNow.Ticks - 5 * 3600 * kSecond},
      {300'000'000, DateTime::kMaxTicks},
      {2'147'483'647, DateTime::kMaxTicks},
      {-300'000'000, 0},
      {-2'147'483'647 - 1, 0},
  };
  game.Seconds(1.0 / 60);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.hours);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(DailyRewards::kDebugTimeKey, c.hours);
    // Awake is called again after the key is stored, so that the calendar takes up each case's
    // shift.
    calendar.Awake();
    EXPECT_EQ(calendar.Now().Ticks, c.ticks);
    // The claim made at that moment reads back as just made.
    panel.UpdateUI();
    Claim();
    EXPECT_EQ(calendar.availableReward, 0);
    EXPECT_EQ(States(), "CUUUUUU");
  }
}

TEST_F(DailyRewardsTest, AClaimPaysItsMoneyTowardTheLevelAndASecondOneIsRefusedWithNothingPaid) {
  game.Seconds(1.0 / 60);
  CoinLog coins;
  const double balance = game.economy.CurrentBalance;
  const double earned = game.screen.levels->amountEarned;
  // Shifts the calendar's time by five hours: the claim at noon is stored as 17:00, and the shift
  // is saved along with it.
  calendar.debugTime = 5;
  const test::LogCapture log;
  Claim();
  EXPECT_EQ(game.economy.CurrentBalance, balance + 1000);
  EXPECT_EQ(game.screen.levels->amountEarned, earned + 1000);
  // The number of icons is not the amount for coins: 1000 fly as 25. Gems fly one icon for each
  // gem paid.
  EXPECT_EQ(coins.bursts, std::vector<std::string>{"Coin 25"});
  EXPECT_EQ(PlayerPrefs::GetString(DailyRewards::kLastRewardTimeKey), "2026-12-25T17:00:00.0000000+01:00");
  EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::kLastRewardKey), 1);
  EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::kDebugTimeKey), 5);
  EXPECT_EQ(States(), "CUUUUUU");
  EXPECT_FALSE(panel.claimButton->gameObject().activeSelf());
  // The claim and the present are both measured on the shifted clock, so a full day remains rather
  // than 29 or 19 hours.
  EXPECT_EQ(panel.countdownText->text, "Come back in\n<b><size=48>24h 0m 0s</size></b>\nfor your next reward");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].message, "daily reward day 1 claimed: Coin 1000");

  // The button is hidden by now, so the calendar is called directly: the refusal has to lie in
  // ClaimPrize itself, not only in the panel.
  calendar.ClaimPrize();
  EXPECT_EQ(game.economy.CurrentBalance, balance + 1000);
  EXPECT_EQ(coins.bursts.size(), 1u);
  EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::kLastRewardKey), 1);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_EQ(log.lines[1].level, LogLevel::Warning);
  EXPECT_EQ(log.lines[1].message, "Error! The player is trying to claim the same reward twice.");
}

TEST_F(DailyRewardsTest, AGemDayPaysItsWholeGemsAndFliesAsManyIcons) {
  game.Seconds(1.0 / 60);
  CoinLog coins;
  // Index 1 is day 2, which is on offer 30 hours after day 1 was claimed. The 2.7 gems are cut to
  // 2, not rounded to 3.
  calendar.rewards[1] = {CoinType::Gem, 2.7, VectorSprite::Gem};
  ClaimedHoursAgo(1, 30);
  panel.UpdateUI();
  const double balance = game.economy.CurrentBalance;
  Claim();
  // An absolute figure, not a difference, so it relies on the new game starting without gems.
  EXPECT_EQ(game.economy.CurrentGemBalance, 2);
  EXPECT_EQ(game.economy.CurrentBalance, balance);
  EXPECT_EQ(coins.bursts, std::vector<std::string>{"Gem 2"});
  EXPECT_EQ(PlayerPrefs::GetInt(DailyRewards::kLastRewardKey), 2);
}

TEST_F(DailyRewardsTest, QuittingAsksForTheRewardReminderOnlyWhenTheNextRewardIsMoreThanHalfAMinuteAway) {
  struct Case {
    const char* what;
    // No value means no claim is stored, which differs from a claim made 0 hours ago.
    std::optional<double> hoursAgo;
    const char* language;
    const char* asked;  ///< Empty: none.
  };
  // The reminder time is 24 hours less the time since the claim, cut to whole seconds: an hour and
  // a half second leaves 22:59:59.5 and asks for 22:59:59. Exactly 30 seconds left asks for
  // nothing, while 31 does.
  const Case kCases[] = {
      {"an hour after the claim", 1, "en", "ntf_04 23:0:0 Free reward! / Your daily reward is ready to collect!"},
      {"in Chinese", 1 + 0.5 / 3600, "zh", "ntf_04 22:59:59 有你的免费奖励! / 快去领取你的每日奖励，别错过啦!"},
      {"31 s before the next", 24 - 31.0 / 3600, "en", "ntf_04 0:0:31 Free reward! / Your daily reward is ready to collect!"},
      {"30 s before the next", 24 - 30.0 / 3600, "en", ""},
      {"the next is due", 25, "en", ""},
      {"never claimed", std::nullopt, "en", ""},
      {"a language with no reminders", 1, "fr", ""},
  };
  game.Seconds(1.0 / 60);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("Language", c.language);
    if (c.hoursAgo) ClaimedHoursAgo(1, *c.hoursAgo);
    ReminderLog reminders;
    game.world.ApplicationQuit();
    std::vector<std::string> ours;
    for (const std::string& line : reminders.asked) {
      // The quit goes to the whole world, so reminders that other objects ask for are left out of
      // the comparison.
      if (line.starts_with("ntf_04")) ours.push_back(line);
    }
    EXPECT_EQ(ours, std::string(c.asked).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.asked});
  }

  // With no reminder service the request is a log line.
  PlayerPrefs::SetString("Language", "en");
  ClaimedHoursAgo(1, 1);
  const test::LogCapture log;
  // Only the calendar is told to quit here, so log lines from other objects cannot upset the
  // count. The last ReminderLog went with its loop pass, which leaves the hook null.
  calendar.OnApplicationQuit();
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].message, "reminder ntf_04 in 23h 0m 0s: Free reward! / Your daily reward is ready to collect!");
}

TEST(DailyRewardTexts, CountdownDayAndRewardWordsInBothLanguages) {
  struct Countdown {
    double seconds;
    bool chinese;
    const char* words;
  };
  // Seconds are cut, not rounded: 7509.9 is 7200 + 300 + 9.9 and shows 2h 5m 9s. English drops
  // leading units that are zero, while Chinese shows all three. Hours do not roll over into days,
  // so 90,000 seconds are 25h.
  constexpr Countdown kCountdowns[] = {
      {7509.9, false, "Come back in\n<b><size=48>2h 5m 9s</size></b>\nfor your next reward"},
      {3600, false, "Come back in\n<b><size=48>1h 0m 0s</size></b>\nfor your next reward"},
      {3599.9, false, "Come back in\n<b><size=48>59m 59s</size></b>\nfor your next reward"},
      {60, false, "Come back in\n<b><size=48>1m 0s</size></b>\nfor your next reward"},
      {59.9, false, "Come back in\n<b><size=48>59s</size></b>\nfor your next reward"},
      {0.4, false, "Come back in\n<b><size=48>0s</size></b>\nfor your next reward"},
      {90000, false, "Come back in\n<b><size=48>25h 0m 0s</size></b>\nfor your next reward"},
      {7509.9, true, "2小时5分钟9秒后再来领取你的奖励"},
      {309, true, "0小时5分钟9秒后再来领取你的奖励"},
      {9, true, "0小时0分钟9秒后再来领取你的奖励"},
  };
  for (const Countdown& c : kCountdowns) {
    EXPECT_EQ(DailyRewardsInterface::CountdownWords(c.seconds, c.chinese), c.words) << c.seconds;
  }

  EXPECT_EQ(DailyRewardUI::DayText(3, false), "DAY 3");
  EXPECT_EQ(DailyRewardUI::DayText(7, true), "第7天");
  struct RewardCase {
    DailyRewards::Reward reward;
    const char* text;
  };
  // An amount of zero or less shows the currency's name instead of a number. Fractions are kept in
  // the text, although a gem claim pays whole gems only.
  const RewardCase kRewards[] = {
      {{CoinType::Coin, 5000}, "x5000"}, {{CoinType::Gem, 3}, "x3"},   {{CoinType::Gem, 2.5}, "x2.5"},
      {{CoinType::Coin, 1e16}, "x1E+16"}, {{CoinType::Coin, 0}, "Coin"}, {{CoinType::Gem, -1}, "Gem"},
  };
  for (const RewardCase& c : kRewards) EXPECT_EQ(DailyRewardUI::RewardText(c.reward), c.text) << c.text;
}

TEST_F(DailyRewardsTest, ThePanelOpensItselfAtStartOnlyOnceNothingIsInTheWay) {
  game.data.Player.IsTutorialCompleted = true;
  game.ui.WelcomeBack(100);
  game.Seconds(0.5);
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::WelcomeBackPanel);
  game.ui.DialogClose();
  game.screen.upgradePanel->Open();
  game.Seconds(0.5);
  // The state already reads Main while the upgrade panel is open, so the state alone does not tell
  // that the way is clear.
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::Main);
  game.screen.upgradePanel->Close();
  // One frame is enough, about a second into the game and well before the badge's next check at
  // 2.2 seconds, so the opening does not wait for that timer.
  game.Seconds(1.0 / 60);
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::DailyRewardPanel);
  EXPECT_TRUE(BadgeShown());
  // Once only: closed, it stays closed while the reward waits.
  game.ui.DialogClose();
  // Three seconds take in at least one more badge check, so a panel reopened by it would be seen.
  game.Seconds(3);
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::Main);
}

TEST_F(DailyRewardsTest, ThePanelStaysClosedAtStartWhileAFirstGameIsIntroduced) {
  game.Seconds(3);  // a new game: the tutorial is not completed
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::Main);
  // The badge does not wait for the tutorial: the reward is announced even while the panel holds
  // back.
  EXPECT_TRUE(BadgeShown());
}

TEST_F(DailyRewardsTest, TheBadgeFollowsTheCalendarAtTheChecksEveryTwoSecondsFromAFifthOfASecond) {
  // The checks fall at 0.2 and 2.2 seconds. The steps stop at 0.15, 0.25, 2.15 and 2.25 seconds,
  // just before and after each. A claim does not touch the badge, which goes on showing until the
  // second check.
  game.Seconds(0.15);
  EXPECT_FALSE(BadgeShown());
  game.Seconds(0.1);
  EXPECT_TRUE(BadgeShown());
  Claim();
  game.Seconds(1.9);  // 2.15 s
  EXPECT_TRUE(BadgeShown());
  game.Seconds(0.1);
  EXPECT_FALSE(BadgeShown());
}

TEST_F(DailyRewardsTest, ThePanelStaysClosedAtStartWhenTodaysRewardWasClaimed) {
  game.data.Player.IsTutorialCompleted = true;
  // Stored after the game is built but before its first frame, which is early enough to keep the
  // panel shut.
  ClaimedHoursAgo(4, 1);
  game.Seconds(3);
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::Main);
  EXPECT_FALSE(BadgeShown());
}

}  // namespace
}  // namespace omnibus::testing
