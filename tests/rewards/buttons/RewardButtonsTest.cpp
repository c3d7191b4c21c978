// The buttons that lead to adverts: a reward button by how it pays, the advert button that
// waits for its video greyed or off the screen, the collect button of the reward panel by what
// it pays, and the click that records which button asked for the video.

#include "rewards/AdvertGame.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "rewards/buttons/AdButton.h"
#include "rewards/buttons/AdRewardCollectButton.h"
#include "rewards/buttons/RewardButton.h"
#include "rewards/buttons/SetAdSourceOnClick.h"
#include "simulation/crowd/CrowdManager.h"
#include "simulation/decor/DecorBehaviours.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

using ShowAd = RewardButton::ShowAd;

// Stands in for the game's level progress and sums every positive balance change reported to it,
// so a test can tell money that counts toward the level from money that only reaches the balance.
// It is hooked in through a raw static pointer and lives on the test's stack, so it has to be
// unhooked before it goes out of scope.
struct LevelSpy : LevelProgressListener {
  double fed = 0;
  void BalanceChangedPositively(double amount) override { fed += amount; }
};

/// A button under the free-reward panel's card, as a panel carries one.
GameObject& PanelButton(AdvertGame& game, const std::string& name) {
  Transform& panels = game.ui.DialogPanels->transform();
  Transform* card = nullptr;
  for (std::size_t i = 0; i < panels.childCount(); ++i) {
    // The card is taken by position, as the panel's second child, so reordering the children of
    // FreeRewardPanel would put the button somewhere else.
    if (panels.GetChild(i).gameObject().name == "FreeRewardPanel") card = &panels.GetChild(i).GetChild(1);
  }
  // Stops the test with a readable reason rather than creating the button without the card as its
  // parent.
  if (card == nullptr) throw std::logic_error("no FreeRewardPanel");
  GameObject& object = game.world.CreateGameObject(name, card);
  object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {400, 140});
  object.AddComponent<Button>();
  return object;
}

// Each row is checked twice: the balance and level right after the click, then the reward panel
// once any video is over. Rewarded rows pay nothing at the click and leave their sum to the
// collect button.
TEST(RewardButton, AClickClosesThePanelAndPaysAsConfigured) {
  const struct {
    const char* what;
    ShowAd showAd;
    bool payOnFail;
    bool playSound;
    std::optional<VideoEnding> video;
    // Change of the balance straight after the click, before a video could have ended.
    double paidAtOnce;
    double leveled;
    std::optional<double> collect;  ///< What the reward panel offers afterwards, if it opens.
  } cases[] = {
      {"no advert", ShowAd::NoAds, true, true, std::nullopt, 300, 300, std::nullopt},
      {"no sound pays nothing", ShowAd::NoAds, true, false, std::nullopt, 0, 0, std::nullopt},
      {"an interstitial pays at once", ShowAd::Interstitial, true, true, std::nullopt, 300, 300, std::nullopt},
      {"a watched video", ShowAd::Rewarded, true, true, VideoEnding::Watch, 0, 0, 300},
      {"a failed video pays a third", ShowAd::Rewarded, true, true, VideoEnding::Fail, 0, 0, 100},
      {"a free reward watched", ShowAd::Rewarded, false, true, VideoEnding::Watch, 0, 0, 300},
      {"a free reward failed pays nothing", ShowAd::Rewarded, false, true, VideoEnding::Fail, 0, 0, std::nullopt},
  };
  // A new game for each row keeps balance, loaded video and open panels from carrying over.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    AdvertGame game;
    GameObject& object = PanelButton(game, "PanelRewardButton");
    RewardButton& reward = object.AddComponent<RewardButton>();
    reward.ShowAdAfterClick = c.showAd;
    reward.payOnFail = c.payOnFail;
    reward.playSound = c.playSound;
    // 300 divides by three exactly, so the failed video's third is 100 and can be compared without
    // a tolerance.
    reward.SetAmount(300);
    game.UntilReady();
    game.ui.OpenDialogPanel(GameUI::State::FreeRewardPanel);
    game.Seconds(1.0 / 60);
    LevelSpy spy;
    // Hooked in after the setup, just before the starting balance is read, so both measure the
    // click alone.
    GameHandler::levelProgress = &spy;
    const double before = game.economy.CurrentBalance;
    if (c.video) game.NextVideo(*c.video);

    ASSERT_TRUE(game.world.system<UiSystem>().ClickByName("PanelRewardButton"));
    EXPECT_EQ(game.ui.CurrentState, GameUI::State::Main);
    EXPECT_EQ(game.economy.CurrentBalance, before + c.paidAtOnce);
    EXPECT_EQ(spy.fed, c.leveled);
    // The static pointer must not outlive the spy, which ends with this pass of the loop.
    GameHandler::levelProgress = nullptr;
    game.UntilPaid();
    // Rows without a rewarded video go through the same wait and must still end with the panel
    // closed.
    EXPECT_EQ(game.ui.AdRewardPanel->activeSelf(), c.collect.has_value());
    if (c.collect) {
      EXPECT_EQ(AdRewardCollectButton::instance->_amount, *c.collect);
    }
  }
}

TEST(AdButton, ItWaitsForItsVideoGreyedOrOffTheScreen) {
  for (const auto mode : {AdButton::BehaviourWhenNotReady::NotInteractable, AdButton::BehaviourWhenNotReady::NotActive}) {
    const bool offScreen = mode == AdButton::BehaviourWhenNotReady::NotActive;
    SCOPED_TRACE(offScreen ? "NotActive" : "NotInteractable");
    AdvertGame game;
    GameObject& object = PanelButton(game, "WatchButton");
    GameObject& loading = game.world.CreateGameObject("Loading", &object.transform());
    AdButton& advert = object.AddComponent<AdButton>();
    advert.behaviourWhenNotReady = mode;
    advert.LoadingIndicator = &loading;
    game.ui.OpenDialogPanel(GameUI::State::FreeRewardPanel);
    // The remembered place is read from the component because in NotActive mode the transform may
    // already be parked at (1000, 1000, 0).
    const Vector3 place = advert.initialPos;
    const Button& button = *object.GetComponent<Button>();
    // Reads the rectangle anew at each call and tests it against the 1080 by 1920 canvas, so it
    // follows the button as it moves.
    const auto onScreen = [&] {
      const UiRect rect = object.GetComponent<RectTransform>()->canvasRect();
      return rect.Overlaps({0, 0, 1080, 1920});
    };

    // No video yet.
    EXPECT_FALSE(button.interactable);
    // Checks both directions: the off-screen mode must park the button exactly there, and the
    // greyed mode must not.
    EXPECT_EQ(object.transform().position() == Vector3(1000, 1000, 0), offScreen);
    EXPECT_EQ(onScreen(), !offScreen);
    game.UntilReady();
    EXPECT_TRUE(button.interactable);
    EXPECT_TRUE(object.transform().position() == place);
    EXPECT_TRUE(onScreen());
    if (!offScreen) {
      EXPECT_FALSE(loading.activeSelf());
    }
    // The video goes up: not ready again.
    game.ads.ShowRewardedAdForRushHour();
    game.Seconds(0.1);
    // Interactable goes false, true, false in the greyed mode, but false, true, true off the
    // screen, where being out of reach replaces greying.
    EXPECT_EQ(button.interactable, offScreen) << "off the screen it keeps its state";
    EXPECT_EQ(onScreen(), !offScreen);
    if (!offScreen) {
      EXPECT_TRUE(loading.activeSelf());
    }
  }
}

// For each type the click must have that type's effect and none of the other two's, so every check
// below also covers the types that should leave its value alone.
TEST(AdRewardCollectButton, ItPaysWhatTheVideoWonAndHidesThePanel) {
  using Type = AdRewardCollectButton::CollectButtonType;
  for (const Type type : {Type::Money, Type::RushHour, Type::SpeedBonus}) {
    SCOPED_TRACE(static_cast<int>(type));
    AdvertGame game;
    CrowdManager& crowd = game.world.CreateGameObject("CrowdManager").AddComponent<CrowdManager>();
    RandomlyRepeatActivate& speedActivator = game.world.CreateGameObject("SpeedActivator").AddComponent<RandomlyRepeatActivate>();
    RandomlyRepeatActivate& rushActivator = game.world.CreateGameObject("RushActivator").AddComponent<RandomlyRepeatActivate>();
    AdRewardCollectButton& collect = *AdRewardCollectButton::instance;
    collect.SpeedButtonActivator = &speedActivator;
    collect.RushHourActivator = &rushActivator;
    LevelSpy spy;
    GameHandler::levelProgress = &spy;
    game.Seconds(1.0 / 60);
    // A value other than zero makes the rush hour's reset to 0 visible. It is set after the frame,
    // so that frame cannot advance it.
    rushActivator.SetTimer(12);
    switch (type) {
      case Type::Money: collect.SetButtonTypeToMoney(250); break;
      case Type::RushHour: collect.SetButtonTypeToRushHour(); break;
      case Type::SpeedBonus: collect.SetButtonTypeToSpeedBonus(); break;
    }
    // The panel is opened as Money for every type, so the payout has to follow the type set on the
    // button and not the one displayed.
    game.ui.ShowAdRewardInfo("won", GameUI::AdRewardType::Money);
    const double before = game.economy.CurrentBalance;

    ASSERT_TRUE(game.world.system<UiSystem>().ClickByName("AdRewardCollectButton"));
    EXPECT_FALSE(game.ui.AdRewardPanel->activeSelf());
    EXPECT_EQ(game.economy.CurrentBalance, before + (type == Type::Money ? 250 : 0));
    EXPECT_EQ(spy.fed, 0) << "collected money does not count toward the level";
    // Rush hour shows up as one coroutine running on the crowd manager.
    EXPECT_EQ(crowd.RunningCoroutineCount(), type == Type::RushHour ? 1 : 0);
    EXPECT_EQ(rushActivator.timer, type == Type::RushHour ? 0 : 12);
    // A bound rather than an exact value: the speed bonus pushes the timer about a minute below
    // zero.
    EXPECT_EQ(speedActivator.timer < -59, type == Type::SpeedBonus);
    EXPECT_EQ(game.ui.isSpeedBoostActive, type == Type::SpeedBonus);
    GameHandler::levelProgress = nullptr;
  }
}

TEST(SetAdSourceOnClick, AClickRecordsTheSourceAndReportsItWithTheActiveCity) {
  using Source = AdHandler::SourceButton;
  const struct {
    Source source;
    // Written out in full because the event names do not always match the enumerators: LevelUp
    // reports as Levelup.
    std::vector<std::string> events;
  } cases[] = {
      {Source::WelcomeBack, {"design WelcomeBack_AdClick:City2"}}, {Source::LevelUp, {"design Levelup_AdClick:City2"}},
      {Source::AirDrop, {"design Airdrop_AdClick:City2"}},         {Source::ProfitBoost, {"design ProfitBoost_AdClick:City2"}},
      {Source::TimeTravel, {"design TimeTravel_AdClick:City2"}},   {Source::RushHour, {"design RushHour_AdClick:City2"}},
      {Source::SpeedBoost, {"design SpeedBoost_AdClick:City2"}},   {Source::Nothing, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.source));
    AdvertGame game;
    game.data.ActiveCityIndex = 2;
    // Starts from a real source, so the Nothing row proves that a click overwrites it even when no
    // event is sent.
    game.ads.CurrentSource = Source::AirDrop;
    GameObject& object = PanelButton(game, "AdvertButton");
    object.AddComponent<SetAdSourceOnClick>().ThisButtonShowsAdFor = c.source;
    game.ui.OpenDialogPanel(GameUI::State::FreeRewardPanel);
    ASSERT_TRUE(game.world.system<UiSystem>().ClickByName("AdvertButton"));
    EXPECT_EQ(game.ads.CurrentSource, c.source);
    // Compares the whole list, so a second or unrelated event fails the row too.
    EXPECT_EQ(game.analytics.Events(), c.events);
  }
}

}  // namespace
}  // namespace omnibus::testing
