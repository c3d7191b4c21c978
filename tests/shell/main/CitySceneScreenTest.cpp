// The main screen inside a real city scene: the time away waits on the welcome-back panel.

#include "platform/TempFolder.h"
#include "platform/clock/LocalClock.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/GameScenes.h"
#include "shell/main/GameUI.h"
#include "simulation/LiveCity.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

// A city scene played in a folder of its own, on a clock that moves only when told.
class CitySceneScreen : public ::testing::Test {
 protected:
  // The folder is redirected before the preferences are selected and before a test loads the city,
  // so that both work in the temporary folder.
  CitySceneScreen() {
    DataFolder::SetOverride(folder.Path());
    PlayerPrefs::UseDefault();
    SetClock(12);
  }
  // This body runs before the folder member is destroyed, so the override no longer names the
  // temporary folder once that object goes.
  ~CitySceneScreen() override {
    LocalClock::SetFixed(std::nullopt);
    PlayerPrefs::UseDefault();
    DataFolder::SetOverride({});
  }
  static void SetClock(int hour) {
    LocalClock::SetFixed(DateTime::FromCivil(2026, 1, 1, hour, 0, 0, 0, DateTimeKind::Local));
  }
  static void LoadCity() {
    // The index 1 below refers to this list, so the list has to be in place before the load.
    UseGameBuildList();
    SceneManager::LoadScene(1);
  }

  test::TempFolder folder;
};

TEST_F(CitySceneScreen, TheTimeAwayIsOfferedOnTheWelcomeBackPanelAndPaidByCollect) {
  {
    // The first visit ends with this block: the world is destroyed, and what it left in the folder
    // is what the second visit counts its hour away from.
    World world;
    LoadCity();
    world.Frame(1.0 / 60);
  }
  SetClock(13);
  World world;
  LoadCity();
  // A copy taken before the first frame, so the amount offered can still be compared after the
  // panel has paid it.
  const OfflineOutcome offered = PersistData::instance->lastOffline;
  ASSERT_EQ(offered.kind, OfflineOutcome::Kind::WelcomeBack);
  const double before = LiveEconomy().CurrentBalance;
  world.Frame(1.0 / 60);
  GameObject* panel = world.Find("WelcomeBackPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(GameUI::instance->offlineReward, offered.amount);
  EXPECT_EQ(world.Find("IdleRewardsInfoText")->GetComponent<Text>()->text.rfind("You got\n", 0), 0u);
  // The amount is only offered so far; the balance must not move until the collect button is
  // clicked.
  EXPECT_EQ(LiveEconomy().CurrentBalance, before);

  ASSERT_TRUE(world.system<UiSystem>().ClickByName("WelcomeBackCollect"));
  EXPECT_DOUBLE_EQ(LiveEconomy().CurrentBalance, before + offered.amount);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(CitySceneScreen, AReloadedCityGetsItsOwnWorkingMainScreen) {
  World world;
  LoadCity();
  world.Frame(1.0 / 60);
  // Kept for comparing addresses only, since the reload replaces the screen it points to.
  const GameUI* first = GameUI::instance;
  SceneManager::LoadScene(1);
  world.Frame(1.0 / 60);
  ASSERT_NE(GameUI::instance, nullptr);
  EXPECT_NE(GameUI::instance, first);
  EXPECT_FALSE(GameUI::instance->IsDestroyed());
  // The hook for the time away has to move to the new screen as well, or the next offer would go
  // to the old one.
  EXPECT_EQ(PersistData::welcomeBackPanel, GameUI::instance);
  ASSERT_TRUE(world.system<UiSystem>().ClickByName("SettingsButton"));
  EXPECT_TRUE(world.Find("SettingsPanel") != nullptr);
}

}  // namespace
}  // namespace omnibus
