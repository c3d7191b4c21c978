// The advert flow: what each reason pays after a video watched to the end, the fallback when a
// video cannot be shown, a video closed early, the events of a paid advert, the time-travel
// cooldown, the poll that loads again while nothing fills, and the one handler kept for the run.

#include "rewards/AdvertGame.h"

#include "platform/LogCapture.h"
#include "platform/config/GameConfig.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/buttons/AdRewardCollectButton.h"
#include "simulation/bus/BusManager.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

using Reason = AdHandler::RewardReason;
using Source = AdHandler::SourceButton;
using Collect = AdRewardCollectButton::CollectButtonType;

/// The reason's request as its button makes it; Bonus and FreeReward_Bonus for 300.
void Request(AdHandler& ads, Reason reason) {
  // The golden bus is asked for through the simulation's hook, as its button does, and not on the
  // handler passed in. The hook must already point at a handler, which BuildAdHandler sees to.
  // Nothing makes no request at all.
  switch (reason) {
    case Reason::ProfitBoost: ads.ShowRewardedAdForProfitBoost(); break;
    case Reason::SpeedBoost: ads.ShowRewardedAdForSpeedBoost(); break;
    case Reason::Bonus: ads.ShowRewardedAd(300); break;
    case Reason::FreeReward_Bonus: ads.ShowRewardedAdForFreeReward(300); break;
    case Reason::RushHour: ads.ShowRewardedAdForRushHour(); break;
    case Reason::GoldenBus: SimulationHooks::goldenBusAdvert->ShowRewardedAdForGoldenBus(); break;
    case Reason::Nothing: break;
  }
}

// What the player would find after an advert: the info panel and the collect button behind it.
// Both are copied, so the checks do not depend on later frames.
struct Seen {
  bool panel = false;
  std::string message;
  std::string icon;  ///< The one icon shown: "MoneyIcon", "RushHourIcon", "x2SpeedIcon", or "".
  Collect collect = Collect::Money;
  double collectAmount = 0;
};

// Names of active icons are joined without a separator. If two icons were left on, the result
// would be "MoneyIconRushHourIcon", which matches no expected name, so a stale icon fails the test
// too.
Seen Look(AdvertGame& game) {
  Seen seen;
  seen.panel = game.ui.AdRewardPanel->activeSelf();
  seen.message = game.ui.AdRewardInfoMessage->text;
  for (GameObject* icon : {game.ui.MoneyIcon, game.ui.RushHourIcon, game.ui.x2SpeedIcon}) {
    if (icon->activeSelf()) seen.icon += icon->name;
  }
  seen.collect = AdRewardCollectButton::instance->CurrentType;
  seen.collectAmount = AdRewardCollectButton::instance->_amount;
  return seen;
}

// Each row runs in a game of its own, so no boost, queued bus or message carries over from the row
// before. The two rows without a panel expect Money and 77, the values planted before the request,
// which proves that these reasons do not touch the collect button.
TEST(AdHandler, AVideoWatchedToTheEndPaysItsReason) {
  const struct {
    Reason reason;
    const char* language;
    bool panel;
    const char* message;
    const char* icon;
    Collect collect;
    double collectAmount;
  } cases[] = {
      {Reason::Bonus, "en", true, "You got <sprite=0>300!", "MoneyIcon", Collect::Money, 300},
      {Reason::FreeReward_Bonus, "en", true, "You got <sprite=0>300!", "MoneyIcon", Collect::Money, 300},
      {Reason::Bonus, "zh", true, "你获得了 <sprite=0>300!", "MoneyIcon", Collect::Money, 300},
      {Reason::SpeedBoost, "en", true, "Everything will be x2 speed for 60 seconds", "x2SpeedIcon", Collect::SpeedBonus, 0},
      {Reason::SpeedBoost, "zh", true, "60秒内双倍加速升级速度", "x2SpeedIcon", Collect::SpeedBonus, 0},
      {Reason::RushHour, "en", true, "You attracted +100 passengers!", "RushHourIcon", Collect::RushHour, 0},
      {Reason::RushHour, "zh", true, "你成功吸引了100+位客人!", "RushHourIcon", Collect::RushHour, 0},
      {Reason::ProfitBoost, "en", false, "", "", Collect::Money, 77},
      {Reason::GoldenBus, "en", false, "", "", Collect::Money, 77},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.reason)) + " " + c.language);
    AdvertGame game;
    BoostManager& boosts = game.world.CreateGameObject("BoostManager").AddComponent<BoostManager>();
    (void)boosts;
    BusManager& buses = game.world.CreateGameObject("BusManager").AddComponent<BusManager>();
    GameObject& golden = game.world.CreateGameObject("GoldenBus", nullptr, false);
    // The bus object starts inactive, so finding it active later can only come from the dispatch.
    buses.GoldenBus = &golden;
    PlayerPrefs::SetString("Language", c.language);
    game.UntilReady();
    // A marker amount that no advert pays. Speed boost and rush hour must replace it with 0, a
    // bonus with 300, and the other two reasons must leave it.
    AdRewardCollectButton::instance->SetButtonTypeToMoney(77);
    game.NextVideo(VideoEnding::Watch);
    Request(game.ads, c.reason);
    game.UntilPaid();

    const Seen seen = Look(game);
    EXPECT_EQ(seen.panel, c.panel);
    // The message and the icon are compared only when a panel is expected; the rows without one
    // hold empty strings that say nothing about the panel's hidden contents.
    if (c.panel) {
      EXPECT_EQ(seen.message, c.message);
      EXPECT_EQ(seen.icon, c.icon);
    }
    EXPECT_EQ(seen.collect, c.collect);
    EXPECT_EQ(seen.collectAmount, c.collectAmount);
    EXPECT_EQ(game.data.Boosts.ProfitBoostDuration, c.reason == Reason::ProfitBoost ? 7200 : 0);
    // About 7 s have passed here, one for the fill and six for the video, so the bus is still
    // queued. The two seconds that follow take the game to about 9 s, past the first dispatch at 8
    // s.
    EXPECT_EQ(buses.isGoldenBusInQueue, c.reason == Reason::GoldenBus);
    // The first dispatch, 8 s after the bus manager started, sends the golden bus it queued.
    game.Seconds(2);
    EXPECT_EQ(golden.activeSelf(), c.reason == Reason::GoldenBus);
    // A paid request is used up: both the reason and the amount are reset, so neither can leak
    // into the next video.
    EXPECT_EQ(game.ads.reason, Reason::Nothing);
    EXPECT_EQ(game.ads.bonusAmount, 0);
  }
}

// Only Bonus has a fallback: 300 asked for gives 300 / 3 = 100. FreeReward_Bonus asks for the same
// 300 and still gets nothing, so the two reasons must stay apart even though they pay alike after
// a watched video.
TEST(AdHandler, AVideoThatCannotBeShownPaysAThirdOfABonusAndNothingElse) {
  for (const Reason reason : {Reason::Bonus, Reason::FreeReward_Bonus, Reason::ProfitBoost, Reason::RushHour}) {
    SCOPED_TRACE(static_cast<int>(reason));
    AdvertGame game;
    game.UntilReady();
    // Set to a type that neither the fallback nor a refusal would choose, so a switch to Money and
    // a button left alone can be told apart.
    AdRewardCollectButton::instance->SetButtonTypeToRushHour();
    game.ads.CurrentSource = Source::WelcomeBack;
    game.NextVideo(VideoEnding::Fail);
    Request(game.ads, reason);
    // Half a second is far less than the five seconds of a video, so whatever is paid here comes
    // from the failure and not from an end.
    game.Seconds(0.5);

    const Seen seen = Look(game);
    const bool bonus = reason == Reason::Bonus;
    EXPECT_EQ(seen.panel, bonus);
    if (bonus) {
      EXPECT_EQ(seen.message, "You got <sprite=0>100!\nBecause video wasn't available");
      EXPECT_EQ(seen.icon, "MoneyIcon");
      EXPECT_EQ(seen.collect, Collect::Money);
      EXPECT_EQ(seen.collectAmount, 100);
    } else {
      EXPECT_EQ(seen.collect, Collect::RushHour) << "the collect button is left alone";
    }
    EXPECT_EQ(game.data.Boosts.ProfitBoostDuration, 0);
    EXPECT_EQ(game.ads.CurrentSource, Source::WelcomeBack) << "the source waits for the next video";
    // The text after the check is evaluated only when the check fails, so front() is never called
    // on the empty list.
    EXPECT_TRUE(game.analytics.Events().empty()) << game.analytics.Events().front();
    // The slot is loaded again by the poll.
    game.Seconds(6);
    // The poll comes round within five seconds and a fill takes one, so six seconds are enough
    // wherever in the poll's cycle the failure fell.
    EXPECT_TRUE(game.ads.isAdReady(AdType::Rewarded));
  }
}

// A closed video differs from a paid one in what it leaves behind: the reason and the source both
// stay as they were requested, where a payout would reset them to Nothing.
TEST(AdHandler, AVideoClosedEarlyPaysNothingReportsNothingAndKeepsTheRequest) {
  AdvertGame game;
  BoostManager& boosts = game.world.CreateGameObject("BoostManager").AddComponent<BoostManager>();
  (void)boosts;
  game.UntilReady();
  game.ads.CurrentSource = Source::ProfitBoost;
  game.NextVideo(VideoEnding::Close);
  game.ads.ShowRewardedAdForProfitBoost();
  // Waits as long as for a video watched to the end, so a payout that came at the full length in
  // spite of the close would still be caught.
  game.UntilPaid();
  EXPECT_EQ(game.data.Boosts.ProfitBoostDuration, 0);
  EXPECT_FALSE(game.ui.AdRewardPanel->activeSelf());
  EXPECT_TRUE(game.analytics.Events().empty());
  EXPECT_EQ(game.ads.reason, Reason::ProfitBoost);
  EXPECT_EQ(game.ads.CurrentSource, Source::ProfitBoost);
  EXPECT_TRUE(game.ads.isAdReady(AdType::Rewarded)) << "the next video is loaded after the close";
}

// The prefix in an event name and the key of its token are separate columns because they differ in
// case for two sources: "Levelup" against "LevelUp" and "Airdrop" against "AirDrop". Building one
// from the other would break either the name or the lookup.
TEST(AdHandler, APaidAdvertReportsItsSourceWithTheActiveCity) {
  const AnalyticsConfig::Tokens& tokens = GameConfig::Current().analytics.adSourceTokens;
  const struct {
    Source source;
    const char* prefix;
    const char* token;
  } cases[] = {
      {Source::WelcomeBack, "WelcomeBack", "WelcomeBack"}, {Source::LevelUp, "Levelup", "LevelUp"},
      {Source::AirDrop, "Airdrop", "AirDrop"},             {Source::ProfitBoost, "ProfitBoost", "ProfitBoost"},
      {Source::TimeTravel, "TimeTravel", "TimeTravel"},    {Source::RushHour, "RushHour", "RushHour"},
      {Source::SpeedBoost, "SpeedBoost", "SpeedBoost"},    {Source::Nothing, "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.source));
    AdvertGame game;
    // The index goes into the name as it is, without adding one: 3 gives "City3".
    game.data.ActiveCityIndex = 3;
    game.UntilReady();
    game.ads.CurrentSource = c.source;
    game.NextVideo(VideoEnding::Watch);
    game.ads.ShowRewardedAdForRushHour();
    game.UntilPaid();
    std::vector<std::string> expected;
    // The empty prefix marks the row without a source, which also keeps its empty key away from
    // the token lookup.
    if (*c.prefix != '\0') {
      const std::string name = std::string(c.prefix) + "_AdSuccess:City3";
      expected = {"design " + name, "eventlog " + name, "attribution " + tokens.at(c.token)};
    } else {
      // Nobody claimed it: one attribution event with an empty token, kept as a line of its own.
      expected = {"attribution "};
    }
    // The whole list is compared, so an extra event, a missing one or a changed order fails as
    // well as a wrong name.
    EXPECT_EQ(game.analytics.Events(), expected);
    EXPECT_EQ(game.ads.CurrentSource, Source::Nothing);
  }
}

// The cooldown hangs on the source and not on the reason: the video is requested as a plain bonus
// of 50, and TimeTravel as the current source is what starts it.
TEST(AdHandler, ATimeTravelAdvertStartsTheCooldownWhichRunsOnRealTime) {
  AdvertGame game;
  game.UntilReady();
  game.ads.CurrentSource = Source::TimeTravel;
  game.NextVideo(VideoEnding::Watch);
  game.ads.ShowRewardedAd(50);
  game.UntilPaid();
  const float started = PlayerPrefs::GetFloat("TimeTravelCooldown");
  // The video ends about five seconds into the six waited, so less than one second of the 600 has
  // run off by now.
  EXPECT_GT(started, 599);
  EXPECT_LE(started, 600);
  // Game time stopped: the cooldown still runs, a second at a time in the store.
  Time::SetTimeScale(0);
  game.Seconds(10);
  const float later = PlayerPrefs::GetFloat("TimeTravelCooldown");
  EXPECT_GT(later, started - 11);
  EXPECT_LT(later, started - 9);
  // Run out, it stops.
  PlayerPrefs::SetFloat("TimeTravelCooldown", 0.5f);
  // Overwriting the stored value steers the running cooldown, so the count is kept in the store
  // itself. From 0.5 it runs out within this second; the last step may carry it slightly below
  // zero, and it is left there without being raised to 0.
  game.Seconds(1);
  const float ended = PlayerPrefs::GetFloat("TimeTravelCooldown");
  EXPECT_LE(ended, 0);
  EXPECT_GT(ended, -0.1f);
  game.Seconds(1);
  // Exact equality is meant: once the value is no longer positive, nothing more is taken off it.
  EXPECT_EQ(PlayerPrefs::GetFloat("TimeTravelCooldown"), ended);
}

// With no fill, 21.5 s hold five failed loads: the one begun at 20 s fails at 21 s, and the next
// would begin only at 25 s. With a certain fill the first load succeeds and the poll finds the
// slot ready, so there is just one.
TEST(AdHandler, WhileNothingFillsALoadStartsEveryFiveSecondsOfGameTime) {
  // A copy, because Use replaces the configuration for the whole run of tests; the last line puts
  // this one back.
  const GameConfig before = GameConfig::Current();
  for (const float fill : {0.0f, 1.0f}) {
    SCOPED_TRACE(fill);
    GameConfig config = before;
    config.ads.fill = fill;
    GameConfig::Use(config);
    test::LogCapture log;
    {
      // The game must be built after the log capture, or the load begun at 0 s could go unseen.
      // Its scope closes before the lines are counted.
      AdvertGame game;
      // Loads at 0, 5, 10, 15 and 20 s, each failing a second later.
      game.Seconds(21.5);
    }
    const auto count = [&log](const char* line) {
      return std::count_if(log.lines.begin(), log.lines.end(), [line](const auto& l) { return l.message == line; });
    };
    EXPECT_EQ(count("Rewarded status: False"), fill == 0 ? 5 : 0);
    EXPECT_EQ(count("Rewarded status: True"), fill == 0 ? 0 : 1);
  }
  GameConfig::Use(before);
}

TEST(AdHandler, AVideoLongerThanThePollIsWatchedToItsEndAndPaid) {
  // The poll loads a new video while this one plays (it is not ready, being open); the open one
  // plays on and its end still pays.
  const GameConfig before = GameConfig::Current();
  GameConfig config = before;
  // Longer than two polls, so a new video is bound to be loaded while this one is open.
  config.ads.length = 12;
  GameConfig::Use(config);
  {
    AdvertGame game;
    game.UntilReady();
    game.ads.CurrentSource = Source::RushHour;
    // No ending was chosen with NextVideo, so this also shows that a video plays to its end and
    // pays by default.
    game.ads.ShowRewardedAdForRushHour();
    game.Seconds(11);
    EXPECT_NE(game.world.Find("AdVideoOverlay"), nullptr) << "still playing";
    EXPECT_TRUE(game.ads.isAdReady(AdType::Rewarded)) << "the next one is loaded meanwhile";
    EXPECT_FALSE(game.ui.AdRewardPanel->activeSelf());
    // Adds up to 12.5 s, just past the end at 12 s, where the 11 s before were just short of it.
    game.Seconds(1.5);
    EXPECT_EQ(game.world.Find("AdVideoOverlay"), nullptr);
    EXPECT_TRUE(game.ui.AdRewardPanel->activeSelf());
    EXPECT_EQ(game.ui.AdRewardInfoMessage->text, "You attracted +100 passengers!");
    EXPECT_EQ(game.world.system<RewardedVideoProvider>().adCount(), 2u) << "the played one is gone";
  }
  GameConfig::Use(before);
}

// Nothing is ready before the first frame, since even the first fill takes a second. The banner is
// still refused once both other slots are filled, so its answer does not depend on loading.
TEST(AdHandler, ReadinessIsAskedOfTheSlotsAndBannersAreNeverReady) {
  AdvertGame game;
  EXPECT_FALSE(game.ads.isAdReady(AdType::Rewarded));
  EXPECT_FALSE(game.ads.isAdReady(AdType::Interstitial));
  game.UntilReady();
  EXPECT_TRUE(AdHandler::isRewardedReady());
  EXPECT_TRUE(game.ads.isAdReady(AdType::Interstitial));
  EXPECT_FALSE(game.ads.isAdReady(AdType::Banner));
  // A type made from a bare number gets true, so Banner is refused by name and not as part of a
  // general refusal.
  EXPECT_TRUE(game.ads.isAdReady(static_cast<AdType>(7)));
  // Opening the video makes the flag false while the slot itself is asked anew.
  game.ads.ShowRewardedAdForRushHour();
  game.Seconds(0.1);
  EXPECT_FALSE(AdHandler::isRewardedReady());
  EXPECT_FALSE(game.ads.isAdReady(AdType::Rewarded));
}

TEST(AdHandler, TheFirstHandlerStaysThroughSceneLoadsAndALaterOneRemovesItself) {
  World world;
  // Scene 0 builds a handler at every load and scene 1 builds none. The order 1, 0, 1 therefore
  // checks leaving the first scene, coming back to a second handler, and leaving again.
  SceneManager::SetBuildList({{"Start", [](World& w) { BuildAdHandler(w); }}, {"Elsewhere", [](World&) {}}});
  SceneManager::LoadScene(0);
  AdHandler* first = AdHandler::instance;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(SimulationHooks::goldenBusAdvert, first);
  for (const int scene : {1, 0, 1}) {
    SceneManager::LoadScene(scene);
    // A frame after the load gives the surplus handler time to go before the first one is checked.
    world.Frame(1.0 / 60);
    EXPECT_EQ(AdHandler::instance, first) << scene;
    EXPECT_FALSE(first->IsDestroyed()) << scene;
  }
  std::vector<AdHandler*> live;
  std::vector<GameObject*> roots;
  world.GetRootObjects(roots);
  for (GameObject* root : roots) {
    if (AdHandler* ads = root->GetComponent<AdHandler>()) live.push_back(ads);
  }
  // An equal instance pointer would not reveal a second handler still living beside it, so the
  // root objects are searched and must yield the first alone.
  EXPECT_EQ(live, std::vector<AdHandler*>{first});
}

}  // namespace
}  // namespace omnibus::testing
