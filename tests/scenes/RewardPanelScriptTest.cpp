// The time-travel and free-reward panels played as a player plays them, by test scripts on
// `omnibus run --headless --autotest` in a new game of the first city: the rows' lines, the gem
// rows, the advert rows' shared cooldown across a restart, and the daily VIP gems.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace omnibus::testing {
namespace {

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";
/// An income of exactly 3 per second: 9 a ticket, five passengers a 15-second bus cycle.
constexpr const char* kThreePerSecond =
    "set Cities[0].Bus.Parameters.TicketBaseProfit=9\nset Cities[0].Bus.Parameters.TicketProfitIncrease=1\n"
    "set Cities[0].Bus.Parameters.SpeedBaseVal=5\nset Cities[0].Bus.Parameters.SpeedValIncrease=1\n";
/// After a restart: the city, the welcome-back panel's earnings collected.
constexpr const char* kBackInTheCity = "wait 7\nclick WelcomeBackCollect\nwait 0.1\n";

/// Plays `script` on a new game in a data folder of its own (in `edition`); fails the test
/// unless it ran through.
std::string Play(const std::string& script, const std::string& edition = "global") {
  const test::TempFolder folder;
  const auto file = folder.Path() / "script.txt";
  std::ofstream(file) << kCityReady << script;
  const ToolResult result = RunTool({"--data-dir", (folder.Path() / "data").string(), "--edition", edition, "run",
                                     "--headless", "--autotest", file.string()});
  EXPECT_EQ(result.status, 0) << result.err;
  return result.out;
}

TEST(TimeTravelScript, EachRowOffersItsSpanInWholeMinutesAndTheIncomeOfThatSpan) {
  EXPECT_EQ(Play(std::string(kThreePerSecond) +
                 "click TimeTravelButton\nwait 0.1\n"
                 "text TimeTravelRow0/TravelDurationText\ntext TimeTravelRow0/TravelProfitText\n"
                 "text TimeTravelRow1/TravelDurationText\ntext TimeTravelRow1/TravelProfitText\n"
                 "text TimeTravelRow2/TravelDurationText\ntext TimeTravelRow2/TravelProfitText\n"
                 "text TimeTravelRow3/TravelDurationText\ntext TimeTravelRow3/TravelProfitText\n"),
            "TimeTravelRow0/TravelDurationText=Travel 30 minutes and get\n"
            "TimeTravelRow0/TravelProfitText=+<sprite=0>5.4K\n"
            "TimeTravelRow1/TravelDurationText=Travel 60 minutes and get\n"
            "TimeTravelRow1/TravelProfitText=+<sprite=0>10.8K\n"
            "TimeTravelRow2/TravelDurationText=Travel 120 minutes and get\n"
            "TimeTravelRow2/TravelProfitText=+<sprite=0>21.6K\n"
            "TimeTravelRow3/TravelDurationText=Travel 360 minutes and get\n"
            "TimeTravelRow3/TravelProfitText=+<sprite=0>64.8K\n");
  EXPECT_EQ(Play("click TimeTravelButton\nwait 0.1\ntext TimeTravelRow3/TravelDurationText\n", "orvale"),
            "TimeTravelRow3/TravelDurationText=时空旅行 360 分钟，获得\n");
}

TEST(TimeTravelScript, AGemRowPaysItsSpanForItsGemsAndStaysOnOfferWhileTheAdvertRowsCoolDown) {
  const std::string out = Play(std::string(kThreePerSecond) +
                               "set CurrentGemBalance=30\npref TimeTravelCooldown:float=300\n"
                               "click TimeTravelButton\nwait 0.1\n"
                               "text TimeTravelRow2/BuyButton\ntext TimeTravelRow3/BuyButton\n"
                               "shown TimeTravelRow2/WatchButton\nshown TimeTravelRow0/WatchButton\n"
                               "shown TimeTravelRow0/BuyButton\nshown TimeTravelRow0/CooldownText\n"
                               "set CurrentBalance=0\nclick TimeTravelRow2/BuyButton\n"
                               "state CurrentGemBalance\nstate CurrentBalance\n"
                               "interactable TimeTravelRow2/BuyButton\ninteractable TimeTravelRow3/BuyButton\n");
  const std::string before =
      "TimeTravelRow2/BuyButton=<sprite=1>10\nTimeTravelRow3/BuyButton=<sprite=1>25\n"
      "TimeTravelRow2/WatchButton=false\nTimeTravelRow0/WatchButton=false\n"
      "TimeTravelRow0/BuyButton=false\nTimeTravelRow0/CooldownText=true\n"
      "CurrentGemBalance=20\nCurrentBalance=";
  ASSERT_EQ(out.substr(0, before.size()), before) << out;
  // Two hours at 3 a second; a bus calling passengers out in the same frames may add its tickets.
  const double paid = std::stod(out.substr(before.size()));
  EXPECT_GE(paid, 21600);
  EXPECT_LT(paid, 21700);
  const std::string after = "TimeTravelRow2/BuyButton=true\nTimeTravelRow3/BuyButton=false\n";
  EXPECT_EQ(out.substr(out.size() - after.size()), after) << "20 gems buy the 10-gem row again, not the 25";
}

TEST(TimeTravelScript, TheAdvertRowsCountTheCooldownDownAndAreBackOnOfferOnceItRanOutWhileTheGameWasClosed) {
  const struct {
    int awaySeconds;
    bool watchShown;
    const char* cooldown;  ///< The time left shown, as a pattern; empty while on offer.
  } cases[] = {
      {660, true, ""},
      {240, false, "0(5:[45][0-9]|6:00)"},  // about six minutes, less what has run since
  };
  const std::string open = "click TimeTravelButton\nwait 0.1\n";
  const std::string read = "shown TimeTravelRow0/WatchButton\nshown TimeTravelRow1/WatchButton\n"
                           "shown TimeTravelRow0/CooldownText\ntext TimeTravelRow1/CooldownText\n";
  for (const auto& c : cases) {
    const std::string out = Play("pref TimeTravelCooldown:float=600\n" + open + "text TimeTravelRow0/CooldownText\n" +
                                 "click TimeTravelPanelClose\nwait 0.1\nrestart\nclock +" +
                                 std::to_string(c.awaySeconds) + "\n" + kBackInTheCity + open + read);
    const std::string set = "TimeTravelRow0/CooldownText=09:59\n";
    ASSERT_EQ(out.substr(0, set.size()), set) << out;
    const std::string shown = c.watchShown ? "true" : "false";
    const std::string back = "TimeTravelRow0/WatchButton=" + shown + "\nTimeTravelRow1/WatchButton=" + shown +
                             "\nTimeTravelRow0/CooldownText=" + (c.watchShown ? "false" : "true") + "\n";
    const std::string later = out.substr(set.size());
    ASSERT_EQ(later.substr(0, back.size()), back) << c.awaySeconds << ": " << out;
    if (*c.cooldown != '\0') {
      const std::string left = later.substr(back.size());
      EXPECT_TRUE(std::regex_match(left, std::regex(std::string("TimeTravelRow1/CooldownText=") + c.cooldown + "\n")))
          << left;
    }
  }
}

/// Takes the money of the line "CurrentBalance=..." out of `out`, leaving "CurrentBalance=#".
double TakeBalance(std::string& out) {
  const std::string key = "CurrentBalance=";
  const std::size_t at = out.find(key);
  if (at == std::string::npos) return -1;
  const std::size_t from = at + key.size();
  const std::size_t end = out.find('\n', from);
  const double value = std::stod(out.substr(from, end - from));
  out.replace(from, end - from, "#");
  return value;
}

/// The advert's ending, what the reward panel then says (empty: it stays closed) and pays when
/// collected.
struct AdvertEnding {
  const char* ending;
  const char* message;
  double paid;
};

/// The rest of a script once an advert button has been clicked: the video has ended and the
/// reward panel, if it opened, is collected, on a balance of 0 (a bus calling passengers out
/// meanwhile may add its tickets).
std::string Collect(const AdvertEnding& c) {
  return std::string("wait 6\nset CurrentBalance=0\nshown AdRewardPanel\n") +
         (*c.message != '\0' ? "text AdRewardInfoMessage\nclick AdRewardCollectButton\n" : "") + "state CurrentBalance\n";
}

std::string Collected(const AdvertEnding& c) {
  return std::string("AdRewardPanel=") + (*c.message != '\0' ? "true\nAdRewardInfoMessage=" : "false") + c.message +
         "\nCurrentBalance=#\n";
}

TEST(TimeTravelScript, AnAdvertRowPaysThroughTheCollectButtonAndOnlyAWatchedVideoLocksTheAdvertRows) {
  const AdvertEnding cases[] = {
      {"watch", "You got <sprite=0>5.4K!", 5400},
      // A video that cannot be shown pays a third, as every advert button with that fallback does.
      {"fail", "You got <sprite=0>1.8K!\\nBecause video wasn't available", 1800},
      {"close", "", 0},
  };
  for (const auto& c : cases) {
    const bool locked = std::string(c.ending) == "watch";
    std::string out = Play(std::string(kThreePerSecond) + "ad " + c.ending + "\nclick TimeTravelButton\nwait 0.1\n" +
                           "text TimeTravelRow0/WatchButton\nclick TimeTravelRow0/WatchButton\n" + Collect(c) +
                           "click TimeTravelButton\nwait 0.1\nshown TimeTravelRow0/WatchButton\n"
                           "shown TimeTravelRow1/WatchButton\nshown TimeTravelRow2/BuyButton\n" +
                           (locked ? "text TimeTravelRow1/CooldownText\nwait 5\ntext TimeTravelRow1/CooldownText\n" : ""));
    const double paid = TakeBalance(out);
    EXPECT_GE(paid, c.paid) << c.ending;
    EXPECT_LT(paid, c.paid + 100) << c.ending;
    const std::string offered = locked ? "false" : "true";
    // The cooldown began at the payout, a few frames before the panel opened again.
    EXPECT_EQ(out, "TimeTravelRow0/WatchButton=<sprite=0>5.4K\n" + Collected(c) + "TimeTravelRow0/WatchButton=" +
                       offered + "\nTimeTravelRow1/WatchButton=" + offered + "\nTimeTravelRow2/BuyButton=true\n" +
                       (locked ? "TimeTravelRow1/CooldownText=09:58\nTimeTravelRow1/CooldownText=09:53\n" : ""))
        << c.ending;
  }
}

TEST(FreeRewardScript, TheFreeVideoPaysTenMinutesOfIncomeOnlyWhenWatchedToTheEnd) {
  const AdvertEnding cases[] = {
      {"watch", "You got <sprite=0>1.8K!", 1800},
      {"fail", "", 0},
      {"close", "", 0},
  };
  for (const auto& c : cases) {
    std::string out = Play(std::string(kThreePerSecond) + "ad " + c.ending +
                           "\nclick FreeRewardButton\nwait 0.1\ntext FreeRewardAdButton\nclick FreeRewardAdButton\n" +
                           Collect(c));
    const double paid = TakeBalance(out);
    EXPECT_GE(paid, c.paid) << c.ending;
    EXPECT_LT(paid, c.paid + 100) << c.ending;
    EXPECT_EQ(out, "FreeRewardAdButton=<sprite=0>1.8K\n" + Collected(c)) << c.ending;
  }
}

TEST(VipRewardScript, AFirstStartOffersTheGemsAndAClaimStartsADayOfWaiting) {
  EXPECT_EQ(Play("shown FreeRewardButton/NotificationBadge\nclick FreeRewardButton\nwait 0.1\n"
                 "shown VIPRewards\ntext remainingTimeText\nshown FreeRewardPanel/ClaimButton\n"
                 "click FreeRewardPanel/ClaimButton\nwait 0.1\nstate CurrentGemBalance\ntext remainingTimeText\n"
                 "shown FreeRewardPanel/ClaimButton\nshown FreeRewardButton/NotificationBadge\n"
                 "wait 2\ntext remainingTimeText\n"),
            "FreeRewardButton/NotificationBadge=true\nVIPRewards=true\nremainingTimeText=Ready!\n"
            "FreeRewardPanel/ClaimButton=true\nCurrentGemBalance=10\nremainingTimeText=23:59:59\n"
            "FreeRewardPanel/ClaimButton=false\nFreeRewardButton/NotificationBadge=false\n"
            "remainingTimeText=23:59:57\n");
}

TEST(VipRewardScript, TheLastSecondsOfTheDayEndInReadyWithTheClaimButtonAndTheBadge) {
  EXPECT_EQ(Play("click FreeRewardButton\nwait 0.1\nclick FreeRewardPanel/ClaimButton\n"
                 "pref Subs1Timer=86398\nwait 0.5\ntext remainingTimeText\nshown FreeRewardButton/NotificationBadge\n"
                 "wait 2\ntext remainingTimeText\nshown FreeRewardPanel/ClaimButton\n"
                 "click FreeRewardPanelClose\nwait 0.1\nshown FreeRewardButton/NotificationBadge\n"),
            "remainingTimeText=01s\nFreeRewardButton/NotificationBadge=false\nremainingTimeText=Ready!\n"
            "FreeRewardPanel/ClaimButton=true\nFreeRewardButton/NotificationBadge=true\n");
}

TEST(VipRewardScript, TheDayRunsOnWhileTheGameIsClosed) {
  const struct {
    int awayHours;
    const char* text;  ///< As a pattern.
    const char* ready;
  } cases[] = {
      {10, "13:59:5[0-9]", "false"},  // fourteen hours, less the seconds played
      {30, "Ready!", "true"},
  };
  for (const auto& c : cases) {
    const std::string out = Play("click FreeRewardButton\nwait 0.1\nclick FreeRewardPanel/ClaimButton\nwait 0.1\n"
                                 "restart\nclock +" + std::to_string(c.awayHours * 3600) + "\n" + kBackInTheCity +
                                 "shown FreeRewardButton/NotificationBadge\nclick FreeRewardButton\nwait 0.1\n"
                                 "shown FreeRewardPanel/ClaimButton\ntext remainingTimeText\n");
    EXPECT_TRUE(std::regex_match(out, std::regex(std::string("FreeRewardButton/NotificationBadge=") + c.ready +
                                                 "\nFreeRewardPanel/ClaimButton=" + c.ready +
                                                 "\nremainingTimeText=" + c.text + "\n")))
        << c.awayHours << " hours: " << out;
  }
}

}  // namespace
}  // namespace omnibus::testing
