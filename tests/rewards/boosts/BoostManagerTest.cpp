// The boosts on the main screen: profit-boost time added up to its cap and counted down on real
// time, the speed boost's minute of double pace, and the main screen's advert buttons.

#include "shell/main/MainScreenFixture.h"

#include "platform/ads/RewardedVideoAd.h"
#include "platform/config/GameConfig.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "rewards/ads/AdHandler.h"
#include "rewards/ads/InterstitialsHandler.h"
#include "rewards/ads/RewardedsHandler.h"
#include "rewards/boosts/BoostManager.h"
#include "simulation/decor/DecorBehaviours.h"

#include <gtest/gtest.h>

namespace omnibus::testing {
namespace {

struct BoostGame : MainScreenGame {
  BoostManager& boosts = *BoostManager::instance;
  float& boost = data.Boosts.ProfitBoostDuration;

  BoostGame() { PlayerPrefs::SetString("Language", "en"); }
};

TEST(ProfitBoost, FourAdvertsFromNothingFillItToExactlyTheCapAndSwitchTheButtonOff) {
  BoostGame game;
  game.ui.OpenDialogPanel(GameUI::State::ProfitBoostPanel);
  for (int advert = 0; advert < 4; ++advert) game.boosts.AddProfitBoost(BoostManager::kAdvertBoostSeconds);
  EXPECT_EQ(game.boost, 28800);
  game.boosts.AddProfitBoost(BoostManager::kAdvertBoostSeconds);
  EXPECT_EQ(game.boost, 28800);

  game.world.Frame(0);
  EXPECT_EQ(game.TextOf("AddProfitBoostButtonText"), "MAXED");
  EXPECT_EQ(game.TextOf("RemainingProfitBoostTimeText"), "08:00:00");
  EXPECT_FALSE(game.boosts.AddProfitBoostButton->IsInteractable());
  EXPECT_EQ(game.boosts.RemaningProfitBoostProgress->value(), 1);
}

TEST(ProfitBoost, EachAdditionSparklesOverThePictureForAMoment) {
  BoostGame game;
  game.ui.OpenDialogPanel(GameUI::State::ProfitBoostPanel);
  game.boosts.AddProfitBoost(BoostManager::kAdvertBoostSeconds);
  GameObject& effect = *game.boosts.ProfitBoostClaimEffect;
  game.Seconds(1);
  EXPECT_TRUE(effect.activeInHierarchy());
  game.Seconds(1);
  EXPECT_FALSE(effect.activeInHierarchy());
}

TEST(ProfitBoost, ThePanelShowsTheBoostLeftAgainstTheCapAndItsLabelFromTheExactEdgesOn) {
  const struct {
    float boost;
    const char* time;
    float fill;
    const char* label;
  } cases[] = {
      {7200, "02:00:00", 0.25f, "ADD 2 HOURS"},   {25200, "07:00:00", 0.875f, "ADD 2 HOURS"},
      {27000, "07:30:00", 0.9375f, "MAX TIMER"},  {0, "0s", 0, "ADD 2 HOURS"},
      {-3, "0s", 0, "ADD 2 HOURS"},
  };
  BoostGame game;
  game.ui.OpenDialogPanel(GameUI::State::ProfitBoostPanel);
  for (const auto& c : cases) {
    game.boost = c.boost;
    // A frame without time passing shows the boost exactly as set.
    game.world.Frame(0);
    EXPECT_EQ(game.TextOf("RemainingProfitBoostTimeText"), c.time) << c.boost;
    EXPECT_EQ(game.boosts.RemaningProfitBoostProgress->value(), c.fill) << c.boost;
    EXPECT_EQ(game.TextOf("AddProfitBoostButtonText"), c.label) << c.boost;
  }
}

TEST(ProfitBoost, CountsDownTheRealSecondsToTheFrameWhateverIsLeft) {
  // A float of hours of boost cannot hold a sixtieth of a second apart: taken off it frame by
  // frame, the boost would run out minutes early.
  const float starts[] = {28800, 7200, 90};
  for (const float start : starts) {
    BoostGame game;
    game.boost = start;
    game.Seconds(10);
    EXPECT_NEAR(game.boost, start - 10, 0.002) << start;
    game.boost += 5;  // an advert or a load changes it meanwhile
    game.Seconds(10);
    EXPECT_NEAR(game.boost, start - 15, 0.002) << start;
  }
}

TEST(SpeedBoost, DoublesThePaceForSixtyRealSecondsWithTheButtonAwayAndTheProfitBoostOnRealTime) {
  BoostGame game;
  game.world.Frame(0);
  GameObject& button = *game.ui.SpeedBoostButton;
  button.SetActive(true);
  game.boost = 100;
  // What collecting the speed bonus does.
  game.ui.isSpeedBoostActive = true;
  game.screen.speedBoostActivator->SetTimer(-60);

  game.world.Frame(1.0 / 60);
  EXPECT_EQ(Time::timeScale(), 2);
  EXPECT_EQ(game.TextOf("SpeedBoostRemainingText"), "59s");
  EXPECT_FALSE(button.activeSelf());

  game.Seconds(59);
  EXPECT_EQ(Time::timeScale(), 2);
  EXPECT_FALSE(button.activeSelf());
  EXPECT_TRUE(game.ui.SpeedBoostInfo->activeSelf());
  // The profit boost counted 59 real seconds, not the 118 seconds of game time.
  EXPECT_NEAR(game.boost, 100 - 59 - 1.0 / 60, 0.05);

  game.Seconds(1.1);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(game.ui.isSpeedBoostActive);
  EXPECT_TRUE(button.activeSelf());
  EXPECT_FALSE(game.ui.SpeedBoostInfo->activeSelf());
}

TEST(SpeedBoost, EndsWithTheScreenThatRunsIt) {
  // Moving to another city replaces the main screen; the new one knows of no boost to end.
  BoostGame game;
  game.ui.isSpeedBoostActive = true;
  game.world.Frame(1.0 / 60);
  ASSERT_EQ(Time::timeScale(), 2);
  Destroy(game.ui.gameObject());
  game.world.Frame(1.0 / 60);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST(SpeedBoost, AnInfoLeftShownWithoutABoostGivesWayToTheButton) {
  BoostGame game;
  game.ui.SpeedBoostInfo->SetActive(true);
  game.ui.SpeedBoostButton->SetActive(false);
  game.world.Frame(1.0 / 60);
  EXPECT_FALSE(game.ui.SpeedBoostInfo->activeSelf());
  EXPECT_TRUE(game.ui.SpeedBoostButton->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
}

/// The advert flow beside the screen, its first video loaded.
struct AdvertGame : BoostGame {
  AdvertGame() {
    GameObject& object = world.CreateGameObject("AdHandler", nullptr, false);
    object.AddComponent<RewardedsHandler>().adUnitId = "test-rewarded";
    object.AddComponent<InterstitialsHandler>().adUnitId = "test-interstitial";
    object.AddComponent<AdHandler>();
    object.SetActive(true);
    Seconds(2);
  }
  /// Brings the main-screen button `name` out (as its activator would) and watches its video
  /// to the end.
  void WatchFrom(const std::string& name) {
    Named(name + "Slot").transform().GetChild(0).gameObject().SetActive(true);
    world.Frame(1.0 / 60);
    world.system<RewardedVideoProvider>().SetNextEnding(VideoEnding::Watch);
    ASSERT_TRUE(world.system<UiSystem>().ClickByName(name)) << name;
    Seconds(GameConfig::Current().ads.length + 0.5);
  }
};

TEST(BoostButtons, TheProfitButtonsVideoAddsTwoHoursAndShowsTheBadge) {
  AdvertGame game;
  game.WatchFrom("ProfitBoostAdButton");
  EXPECT_GT(game.boost, 7199);
  EXPECT_LE(game.boost, 7200);
  EXPECT_TRUE(game.Named("ProfitBoostTimerObj").activeInHierarchy());
  EXPECT_EQ(game.TextOf("ProfitBoostMainTimer"), "01:59:59");
}

TEST(BoostButtons, TheSpeedButtonsVideoCollectedRunsTheWorldAtDoubleSpeedWithTheButtonAway) {
  AdvertGame game;
  game.WatchFrom("SpeedBoostButton");
  ASSERT_TRUE(game.world.system<UiSystem>().ClickByName("AdRewardCollectButton"));
  game.Seconds(30);
  EXPECT_EQ(Time::timeScale(), 2);
  EXPECT_FALSE(game.ui.SpeedBoostButton->activeSelf());
  EXPECT_EQ(game.TextOf("SpeedBoostRemainingText"), "30s");
  game.Seconds(31);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_TRUE(game.ui.SpeedBoostButton->activeSelf());
}

TEST(BoostButtons, TheGoldenBusButtonAsksForItsVideoAndHidesItself) {
  AdvertGame game;
  GameObject& button = *game.ui.GoldenBusButton;
  button.SetActive(true);
  game.world.Frame(1.0 / 60);
  ASSERT_TRUE(game.world.system<UiSystem>().ClickByName("GoldenBusButton"));
  EXPECT_FALSE(button.activeSelf());
  EXPECT_EQ(AdHandler::instance->reason, AdHandler::RewardReason::GoldenBus);
  game.Seconds(1);
  EXPECT_FALSE(button.activeSelf());
}

}  // namespace
}  // namespace omnibus::testing
