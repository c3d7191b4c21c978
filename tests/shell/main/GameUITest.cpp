// The main screen's counters, its one-panel-at-a-time dialogs, the welcome-back panel, the
// badges, the danger-zone pop-up and the duration text.

#include "MainScreenFixture.h"

#include "platform/input/InputFeed.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "rewards/buttons/RewardButton.h"
#include "simulation/hooks/SimulationHooks.h"
#include "simulation/queue/QueueManager.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace omnibus::testing {
namespace {

// Rounding to the millisecond comes before the split into units: 59.9996 becomes 60.000 and reads
// "01:00", while 5.4 only loses its fraction in the text, "05s". Whole days are dropped, so 86400
// reads "00s" and 90061, a day and 3661 s, reads "01:01:01". Leading units that are zero are left
// out, and seconds standing alone get an "s".
TEST(FormatTime, ReadsHoursMinutesOrSecondsOfTheDurationRoundedToTheMillisecond) {
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {7200, "02:00:00"}, {600, "10:00"},    {5.4f, "05s"},   {3599, "59:59"},      {59.9996f, "01:00"},
      {0, "00s"},         {86400, "00s"},    {90061, "01:01:01"}, {0.9996f, "01s"}, {28800, "08:00:00"},
      {61.5f, "01:01"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameUI::FormatTime(c.seconds), c.text) << c.seconds;
}

// Finite values far beyond a countdown wrap by the day like ordinary ones; infinities and NaN have
// no time of day and read as zero seconds. C++ leaves the conversion of such floats to an integer
// undefined, so these cases would catch a plain cast.
TEST(FormatTime, ADurationNoClockCanHoldStillReadsItsTimeOfDay) {
  // A hand-edited save or a clock set back by years can leave such a countdown on screen.
  const struct {
    float seconds;
    const char* text;
  } cases[] = {
      {1e12f, "38:24"},                                   // 999999995904 s, 2304 s into its day
      {std::numeric_limits<float>::max(), "06:24:00"},    // 23040 s into its day
      {std::numeric_limits<float>::infinity(), "00s"},
      {-std::numeric_limits<float>::infinity(), "00s"},
      {std::numeric_limits<float>::quiet_NaN(), "00s"},
  };
  for (const auto& c : cases) EXPECT_EQ(GameUI::FormatTime(c.seconds), c.text) << c.seconds;
}

TEST(MainScreen, AFallShowsAtOnceAndARiseRollsUpOverAboutTwoSeconds) {
  MainScreenGame game;
  game.economy.SetBalance(5000);
  // Three seconds outlast the roll of about two, so the counter has settled on 5000 before the
  // fall is tried.
  game.Seconds(3);
  ASSERT_EQ(game.ui.CurrentBalanceVal, 5000);

  game.economy.SetBalance(2000);
  // A single frame must be enough for a fall: the value jumps to 2000 with no roll, and the label
  // is rewritten in that same frame.
  game.Seconds(1.0 / 60);
  EXPECT_EQ(game.ui.CurrentBalanceVal, 2000);
  EXPECT_EQ(game.TextOf("CurrentBalanceText"), MoneyFormat::Default(2000));

  game.economy.AddToBalance(1000, false);
  // 15 frames into the roll from 2000 to 3000 the counter has moved but is still under 2900, and
  // after 30 it is still short of the end. The 93 frames that follow make 123, or 2.05 s, and by
  // then it must rest on exactly 3000.
  game.Seconds(0.25);
  EXPECT_GT(game.ui.CurrentBalanceVal, 2000);
  EXPECT_LT(game.ui.CurrentBalanceVal, 2900);
  game.Seconds(0.25);
  EXPECT_LT(game.ui.CurrentBalanceVal, 3000);
  game.Seconds(1.55);
  EXPECT_EQ(game.ui.CurrentBalanceVal, 3000);
  // The progress is back at 0 once the roll is over, not left at its end value.
  EXPECT_EQ(game.ui.CurrentBalanceProgress, 0);
  EXPECT_EQ(game.TextOf("CurrentBalanceText"), "<sprite=0>3.0K");
}

TEST(MainScreen, GemsIncomeAndTheStationCounter) {
  MainScreenGame game;
  // Searches for the level whose capacity is exactly 12 instead of naming it, so the test does not
  // depend on the level curve. The bound of 100 keeps the loop finite, and the assertion after it
  // reports a curve that steps over 12.
  int level = 1;
  while (game.city().Station.StationCapacityCurrentVal() < 12 && level < 100) game.city().Station.StationCapacityLevel = ++level;
  ASSERT_EQ(game.city().Station.StationCapacityCurrentVal(), 12);
  // The level was written straight into the city's data, so the queue event is fired by hand
  // before the counter is read.
  QueueManager::FireUpdateQueueEvent();
  EXPECT_EQ(game.TextOf("CurrentStationQueueInfo"), "0/12");

  game.economy.SetGemBalance(37);
  game.Seconds(0.2);
  EXPECT_EQ(game.TextOf("CurrentGemBalanceText"), "<sprite=1>37");
  // The expected figure is the income per second times 60, taken once and used for both languages:
  // changing the language may change the unit after it but not the number.
  const std::string perMinute = MoneyFormat::DefaultWithoutIcon(game.economy.ProfitPerSecond() * 60);
  EXPECT_EQ(game.TextOf("ProfitPerSecondText"), "+" + perMinute + "/min");
  // The language changes while the screen is up; the label has to follow within 12 frames, without
  // the screen being built again.
  PlayerPrefs::SetString("Language", "zh");
  game.Seconds(0.2);
  EXPECT_EQ(game.TextOf("ProfitPerSecondText"), "+" + perMinute + "/分钟");
}

// Returns the names of the active children of DialogPanels, in child order. Comparing the result
// with a list of one name therefore checks two things at once: that panel is open and its siblings
// are closed.
std::vector<std::string> OpenPanels(GameUI& ui) {
  std::vector<std::string> open;
  Transform& panels = ui.DialogPanels->transform();
  for (std::size_t i = 0; i < panels.childCount(); ++i) {
    if (panels.GetChild(i).gameObject().activeSelf()) open.push_back(panels.GetChild(i).gameObject().name);
  }
  return open;
}

TEST(MainScreen, ExactlyOnePanelIsOpenAndMainClosesThemAll) {
  MainScreenGame game;
  // One panel per state but Main, and the settings' three own panels.
  ASSERT_EQ(game.ui.DialogPanels->transform().childCount(), static_cast<std::size_t>(GameUI::kStateCount - 1 + 3));
  // Starts at 1 to leave out Main, which has no panel. No close comes between the openings, so
  // each one must also shut the panel before it. The comparison ties each panel object's name to
  // StateName as well.
  for (int value = 1; value < GameUI::kStateCount; ++value) {
    const auto state = static_cast<GameUI::State>(value);
    game.ui.OpenDialogPanel(state);
    EXPECT_EQ(OpenPanels(game.ui), std::vector<std::string>{std::string(GameUI::StateName(state))});
  }
  game.ui.DialogClose();
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::Main);
  EXPECT_TRUE(OpenPanels(game.ui).empty());

  game.ui.OpenDialogPanel(GameUI::State::MapPanel);
  // 99 is no state of the enum: opening it still closes the map panel and opens nothing in its
  // place.
  game.ui.OpenDialogPanel(static_cast<GameUI::State>(99));
  EXPECT_TRUE(OpenPanels(game.ui).empty());
}

TEST(MainScreen, TheButtonsOpenTheirPanelsAndTheCrossClosesThem) {
  MainScreenGame game;
  game.Seconds(1.0 / 60);
  UiSystem& ui = game.world.system<UiSystem>();
  const struct {
    const char* button;
    const char* panel;
  } cases[] = {{"SettingsButton", "SettingsPanel"}, {"MapButton", "MapPanel"}, {"QuestsButton", "QuestsPanel"},
               {"ProfitBoostButton", "ProfitBoostPanel"}, {"TimeTravelButton", "TimeTravelPanel"},
               {"DailyRewardButton", "DailyRewardPanel"}, {"FreeRewardButton", "FreeRewardPanel"}};
  for (const auto& c : cases) {
    ASSERT_TRUE(ui.ClickByName(c.button)) << c.button;
    EXPECT_EQ(OpenPanels(game.ui), std::vector<std::string>{c.panel});
    // The cross is found by its name, the panel's own name with "Close" after it, so renaming a
    // panel means renaming its cross too.
    ASSERT_TRUE(ui.ClickByName(std::string(c.panel) + "Close")) << c.panel;
    EXPECT_TRUE(OpenPanels(game.ui).empty());
  }
}

TEST(MainScreen, TheSettingsOwnPanelsOpenInTheirPlaceAndLeadBackToThem) {
  MainScreenGame game;
  game.Seconds(1.0 / 60);
  UiSystem& ui = game.world.system<UiSystem>();
  const std::vector<std::string> settings{"SettingsPanel"};
  for (const char* page : {"Statistics", "SaveTransfer", "Credits"}) {
    const std::string panel = std::string(page) + "Panel";
    ASSERT_TRUE(ui.ClickByName("SettingsButton"));
    ASSERT_TRUE(ui.ClickByName(std::string(page) + "Button")) << page;
    EXPECT_EQ(OpenPanels(game.ui), std::vector<std::string>{panel});
    // A page is not a state of its own: CurrentState stays at SettingsPanel while the page covers
    // the settings, and closing the page shows the settings again instead of the main screen.
    EXPECT_EQ(game.ui.CurrentState, GameUI::State::SettingsPanel);
    ASSERT_TRUE(ui.ClickByName(panel + "Close")) << page;
    EXPECT_EQ(OpenPanels(game.ui), settings);
    // Any other panel takes the page's place, as it would the settings'.
    ASSERT_TRUE(ui.ClickByName(std::string(page) + "Button")) << page;
    game.ui.OpenDialogPanel(GameUI::State::MapPanel);
    EXPECT_EQ(OpenPanels(game.ui), std::vector<std::string>{"MapPanel"});
    // Back to the bare main screen, from which the next page's round starts by clicking
    // SettingsButton.
    game.ui.DialogClose();
  }
}

TEST(MainScreen, EscOrAClickOnTheDimmedBackdropClosesAPanelButAClickOnItsCardDoesNot) {
  MainScreenGame game;
  game.Seconds(1.0 / 60);
  UiSystem& ui = game.world.system<UiSystem>();
  // Press and release at one point. The drag further down calls the two halves itself, with a
  // different point for each.
  const auto click = [&ui](Vector3 at) {
    ui.PointerDown(at);
    ui.PointerUp(at);
  };
  // The key goes down and up again before the frame runs, so the screen has to react to the press
  // itself and not to the key still being held when the frame comes.
  const auto esc = [&game] {
    game.world.system<InputFeed>().SetKey(KeyCode::Escape, true);
    game.world.system<InputFeed>().SetKey(KeyCode::Escape, false);
    game.Seconds(1.0 / 60);
  };
  const std::vector<std::string> map{"MapPanel"};
  game.ui.OpenDialogPanel(GameUI::State::MapPanel);
  GameObject& card = game.Named("MapPanelCard");
  // The card's rectangle is in canvas units while the pointer works in screen pixels, so the
  // centre is converted before it is clicked.
  const Vector2 centre = CanvasOf(card)->CanvasToScreen(card.GetComponent<RectTransform>()->canvasRect().Center());
  const Vector3 onCard{centre.x, centre.y, 0};
  const Vector3 onBackdrop{4, 4, 0};  // a corner of the screen, over the bottom bar
  click(onCard);
  EXPECT_EQ(OpenPanels(game.ui), map) << "a click on the card";
  // Where the press began decides: a drag that starts on the card and ends outside it must not
  // count as a click on the backdrop.
  ui.PointerDown(onCard);
  ui.PointerUp(onBackdrop);
  EXPECT_EQ(OpenPanels(game.ui), map) << "a press on the card let go over the backdrop";
  click(onBackdrop);
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::Main);
  EXPECT_TRUE(OpenPanels(game.ui).empty()) << "a click on the backdrop";

  game.ui.OpenDialogPanel(GameUI::State::QuestsPanel);
  esc();
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::Main);
  EXPECT_TRUE(OpenPanels(game.ui).empty()) << "Esc";
  esc();
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::Main) << "Esc with no panel open does nothing";

  // The welcome-back panel has no ✕: only collecting leaves it, so the time away is never lost.
  game.ui.WelcomeBack(1234);
  esc();
  click(onBackdrop);
  EXPECT_EQ(OpenPanels(game.ui), std::vector<std::string>{"WelcomeBackPanel"});
}

TEST(MainScreen, TheSettingsPanelHoldsTheThreeToggles) {
  MainScreenGame game;
  game.Seconds(1.0 / 60);
  UiSystem& ui = game.world.system<UiSystem>();
  ASSERT_TRUE(ui.ClickByName("SettingsButton"));
  game.Seconds(1.0 / 60);
  const GameSettingModel& settings = game.data.GameSettings;
  const struct {
    const char* toggle;
    // A pointer into the live settings, so that the same case reads the flag both before the click
    // and after it.
    const bool* flag;
  } cases[] = {{"MusicToggle", &settings.Music}, {"SfxToggle", &settings.SoundFx}, {"HapticToggle", &settings.HapticFeedBack}};
  for (const auto& c : cases) {
    const std::string label = std::string(c.toggle) + "Text";
    // The three flags start switched on in a new game; without that, the single click below would
    // not show the change from ON to OFF.
    ASSERT_TRUE(*c.flag) << c.toggle;
    EXPECT_EQ(game.TextOf(label), "ON");
    ASSERT_TRUE(ui.ClickByName(c.toggle));
    EXPECT_FALSE(*c.flag) << c.toggle;
    EXPECT_EQ(game.TextOf(label), "OFF");
  }
}

// Stands in as the level-progress listener and adds up what it is told, so a payment that counted
// toward the next level would leave fed above 0.
struct LevelSpy : LevelProgressListener {
  double fed = 0;
  void BalanceChangedPositively(double amount) override { fed += amount; }
};

TEST(MainScreen, WelcomeBackWritesTheMessageByLanguageAndCollectPaysWithoutLevelProgress) {
  const struct {
    const char* language;
    const char* message;
  } cases[] = {
      {"en", "You got\n<size=72><sprite=0>1.2K</size>\noffline earnings!"},
      {"zh", "恭喜获得\n<size=72><sprite=0>1.2K</size>\n离线收益"},
      {"fr", "as configured"},
  };
  for (const auto& c : cases) {
    MainScreenGame game;
    game.Seconds(1.0 / 60);
    LevelSpy spy;
    GameHandler::levelProgress = &spy;
    PlayerPrefs::SetString("Language", c.language);
    // The text is set beforehand to show that French, which has no message of its own here, leaves
    // the label untouched, while English and Chinese overwrite it.
    game.ui.IdleRewardsInfoText->text = "as configured";
    ASSERT_EQ(PersistData::welcomeBackPanel, &game.ui);
    // No frame runs between this reading and the check after collecting, so no income can slip in
    // and the balance can be compared exactly.
    const double before = game.economy.CurrentBalance;
    PersistData::welcomeBackPanel->WelcomeBack(1234);
    EXPECT_EQ(game.TextOf("IdleRewardsInfoText"), c.message) << c.language;
    EXPECT_EQ(OpenPanels(game.ui), std::vector<std::string>{"WelcomeBackPanel"});
    EXPECT_EQ(game.ui.offlineReward, 1234);
    // The advert button offers three times as much; its fallback pays the plain amount.
    EXPECT_EQ(game.ui.IdleX3Reward->_amount, 3702);
    EXPECT_EQ(game.TextOf("IdleX3RewardAmount"), MoneyFormat::Default(3702));

    ASSERT_TRUE(game.world.system<UiSystem>().ClickByName("WelcomeBackCollect"));
    EXPECT_EQ(game.economy.CurrentBalance, before + 1234);
    EXPECT_EQ(spy.fed, 0);
    EXPECT_TRUE(OpenPanels(game.ui).empty());
    // The spy lives only for this round and is destroyed before the game, which was declared
    // first; the static pointer must be emptied before that or it would dangle.
    GameHandler::levelProgress = nullptr;
  }
}

TEST(MainScreen, TheMapBadgeFollowsTheNextCitysPriceAndStaysHiddenInTheLastCity) {
  MainScreenGame game;
  const double price = game.city(1).UnlockCost;
  // The price itself is already enough and one less is not, which pins the comparison to "at
  // least".
  game.economy.SetBalance(price);
  game.Seconds(1.0 / 60);
  EXPECT_TRUE(game.ui.MapNotification->activeSelf());
  game.economy.SetBalance(price - 1);
  game.Seconds(1.0 / 60);
  EXPECT_FALSE(game.ui.MapNotification->activeSelf());

  // In the last city there is no next price to compare with, so even a balance of 1e300 must leave
  // the badge hidden.
  game.data.ActiveCityIndex = static_cast<int>(game.data.Cities.size()) - 1;
  game.economy.SetBalance(1e300);
  game.Seconds(1.0 / 60);
  EXPECT_FALSE(game.ui.MapNotification->activeSelf());
}

TEST(MainScreen, TheTimeTravelBadgeShowsWhileNoCooldownRuns) {
  MainScreenGame game;
  // The badge is driven by this stored number: 30 seconds left hides it, 0 shows it, each within
  // one frame.
  PlayerPrefs::SetFloat("TimeTravelCooldown", 30);
  game.Seconds(1.0 / 60);
  EXPECT_FALSE(game.ui.TimeTravelNotificationBadge->activeSelf());
  PlayerPrefs::SetFloat("TimeTravelCooldown", 0);
  game.Seconds(1.0 / 60);
  EXPECT_TRUE(game.ui.TimeTravelNotificationBadge->activeSelf());
}

TEST(MainScreen, TheProfitBoostBadgeCountsDownWhileABoostRuns) {
  MainScreenGame game;
  game.data.Boosts.ProfitBoostDuration = 600;
  game.Seconds(1.0 / 60);
  EXPECT_TRUE(game.ui.ProfitBoostTimerObj->activeSelf());
  // The 600 seconds go through the same duration format, and one frame after the start the text
  // still reads the full ten minutes.
  EXPECT_EQ(game.TextOf("ProfitBoostMainTimer"), "10:00");
  game.data.Boosts.ProfitBoostDuration = 0;
  game.Seconds(1.0 / 60);
  EXPECT_FALSE(game.ui.ProfitBoostTimerObj->activeSelf());
}

TEST(MainScreen, TheDangerZonePopUpShowsItsTextForTwoSeconds) {
  MainScreenGame game;
  ASSERT_NE(SimulationHooks::dangerZonePopUp, nullptr);
  SimulationHooks::dangerZonePopUp->ShowDangerZonePopUp("Safety first!");
  EXPECT_TRUE(game.ui.DangerZonePopUp->activeSelf());
  EXPECT_EQ(game.TextOf("DangerZonePopUpText"), "Safety first!");
  game.Seconds(1.5);
  SimulationHooks::dangerZonePopUp->ShowDangerZonePopUp("Again");
  // The second call starts the two seconds afresh: 1.9 s after it, and 3.4 s after the first, the
  // pop-up is still up. Another 0.2 s makes 2.1 s and it is gone. A timer left over from the first
  // call would have closed it early.
  game.Seconds(1.9);
  EXPECT_TRUE(game.ui.DangerZonePopUp->activeSelf());
  game.Seconds(0.2);
  EXPECT_FALSE(game.ui.DangerZonePopUp->activeSelf());
}

TEST(MainScreen, ASecondScreenDestroysItselfAndTheFirstStaysRegistered) {
  MainScreenGame game;
  GameObject& second = game.world.CreateGameObject("SecondScreen");
  second.AddComponent<GameUI>();
  EXPECT_TRUE(second.IsDestroyed());
  // The second screen is marked destroyed as soon as the component is added; the frame gives its
  // teardown time to run, which must not clear the hooks that belong to the first.
  game.Seconds(1.0 / 60);
  EXPECT_EQ(GameUI::instance, &game.ui);
  EXPECT_EQ(PersistData::welcomeBackPanel, &game.ui);
  EXPECT_NE(SimulationHooks::dangerZonePopUp, nullptr);
}

TEST(MainScreen, TheHooksAreClearedWhenTheScreenGoes) {
  {
    // The inner scope ends the game here, so the checks below see the static pointers after the
    // screen's destruction.
    MainScreenGame game;
  }
  EXPECT_EQ(GameUI::instance, nullptr);
  EXPECT_EQ(PersistData::welcomeBackPanel, nullptr);
  EXPECT_EQ(SimulationHooks::dangerZonePopUp, nullptr);
}

}  // namespace
}  // namespace omnibus::testing
