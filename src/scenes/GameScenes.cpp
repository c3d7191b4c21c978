#include "scenes/GameScenes.h"

#include "platform/camera/Camera.h"
#include "scenes/CityBuilder.h"
#include "scenes/CityScene.h"
#include "shell/loading/SceneRedirect.h"
#include "shell/loading/SplashRedirect.h"
#include "simulation/decor/DecorBehaviours.h"

#include <string>

namespace omnibus {

void BuildStartupScene(World& world) {
  GameObject& eye = world.CreateGameObject("Main Camera");
  eye.tag = "MainCamera";
  eye.transform().SetPosition({0, 0, -10});
  eye.AddComponent<Camera>();

  GameObject& splash = world.CreateGameObject("Splash");
  Look& backdrop = city::Paint(splash, LookShape::Slab, LookLayer::Ground, {1, 0.8f, 0.25f, 1}, {20, 20, 0.1f});
  backdrop.label = "OMNIBUS";
  GameObject& preview = world.CreateGameObject("PreviewImage", &splash.transform());
  city::Paint(preview, LookShape::Bus, LookLayer::Shadowed, {0.95f, 0.35f, 0.3f, 1}, {6, 3, 2.6f});
  SplashRedirect& redirect = splash.AddComponent<SplashRedirect>();
  redirect.PreviewImage = &preview;

  GameObject& loading = world.CreateGameObject("LoadingScreen");
  Look& bar = city::Paint(loading, LookShape::Sign, LookLayer::Overlay, {1, 1, 1, 1}, {8, 1, 0.1f}, {0, -6, 0});
  bar.label = "Loading...";
  GameObject& wheel = world.CreateGameObject("LoadingWheel", &loading.transform());
  wheel.transform().SetPosition({0, -4, 0});
  city::Paint(wheel, LookShape::Sparkle, LookLayer::Overlay, {1, 1, 1, 1}, {1.5f, 1.5f, 0.1f});
  wheel.AddComponent<DiscreteRotation>();
  loading.AddComponent<SceneRedirect>();
}

std::vector<SceneDefinition> GameBuildList() {
  std::vector<SceneDefinition> scenes;
  scenes.push_back({"Startup", BuildStartupScene});
  for (int city = 0; city < static_cast<int>(kCityCount); ++city) {
    scenes.push_back({"City" + std::to_string(city + 1), [city](World& world) { BuildCityScene(world, city); }});
  }
  return scenes;
}

void UseGameBuildList() { SceneManager::SetBuildList(GameBuildList()); }

}  // namespace omnibus
