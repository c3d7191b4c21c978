// The loading screen opens the city the save names, and not before it has shown for five seconds.

#include "platform/TempFolder.h"
#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/DataFolder.h"
#include "shell/loading/SceneRedirect.h"
#include "shell/loading/SplashRedirect.h"
#include "state/economy/GameHandler.h"
#include "state/persistence/PersistData.h"
#include "state/tuning/DefaultGameData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus {
namespace {

struct Loader {
  test::TempFolder folder;
  Loader() { DataFolder::SetOverride(folder.Path()); }
  ~Loader() { DataFolder::SetOverride({}); }

  /// Leaves a save whose active city is `city`, as the game does when it closes.
  void SaveWithActiveCity(int city) {
    World world;
    world.CreateGameObject("GameHandler").AddComponent<GameHandler>();
    PersistData& persist = world.CreateGameObject("PersistData").AddComponent<PersistData>();
    persist.GameData.ActiveCityIndex = city;
    persist.Save();
  }
};

/// The start-up scene with the loader, then empty stand-ins for the nine cities.
void UseStandInScenes() {
  std::vector<SceneDefinition> scenes{
      {"Startup", [](World& world) { world.CreateGameObject("Loading").AddComponent<SceneRedirect>(); }}};
  for (int i = 1; i <= 9; ++i) scenes.push_back({"City" + std::to_string(i), [](World&) {}});
  SceneManager::SetBuildList(std::move(scenes));
}

/// Seconds of 1/60 s frames until the loading screen gives way, from loading it.
double SecondsUntilACity(World& world) {
  SceneManager::LoadScene(0);
  int frames = 0;
  while (SceneManager::GetActiveScene().buildIndex == 0 && frames < 60 * 30) {
    world.Frame(1.0 / 60);
    ++frames;
  }
  return frames / 60.0;
}

TEST(SceneRedirect, OpensTheSavedCityAfterFiveSeconds) {
  struct Case {
    int savedCity;  ///< -1: no save at all.
    int scene;
  };
  for (const Case c : {Case{-1, 1}, Case{3, 4}, Case{8, 9}}) {
    Loader loader;
    if (c.savedCity >= 0) loader.SaveWithActiveCity(c.savedCity);
    World world;
    UseStandInScenes();
    const double shown = SecondsUntilACity(world);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, c.scene) << "saved city " << c.savedCity;
    EXPECT_GE(shown, SceneRedirect::kMinimumShowTime);
    EXPECT_LT(shown, SceneRedirect::kMinimumShowTime + 0.1);
  }
}

TEST(SceneRedirect, TheLoadingScreenHoldsForFiveSecondsOfGameTime) {
  Loader loader;
  World world;
  UseStandInScenes();
  SceneManager::LoadScene(0);
  for (int i = 0; i < 149; ++i) world.Frame(1.0 / 30);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
  for (int i = 0; i < 3; ++i) world.Frame(1.0 / 30);
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

TEST(SplashRedirect, JumpsToTheFirstCity) {
  Loader loader;
  World world;
  UseStandInScenes();
  SplashRedirect& splash = world.CreateGameObject("Splash").AddComponent<SplashRedirect>();
  splash.Redirect();
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
}

}  // namespace
}  // namespace omnibus
