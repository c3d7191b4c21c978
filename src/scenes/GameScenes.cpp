/*
 * Builds the start-up scene and the ordered list of scenes handed to the scene manager. The list's
 * entries are builder functions, so making it creates no objects; a scene takes shape when its
 * builder is called with a World. The start-up builder creates the service objects first, then one
 * canvas on which the splash and the loading bar are wired together by plain pointers between
 * components.
 */
#include "scenes/GameScenes.h"

#include "platform/camera/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ads/AdHandler.h"
#include "rewards/ads/InterstitialsHandler.h"
#include "rewards/ads/RewardedsHandler.h"
#include "scenes/AnalyticsObjects.h"
#include "scenes/CityLooks.h"
#include "scenes/CityScene.h"
#include "shell/loading/LoadingBar.h"
#include "shell/loading/SceneRedirect.h"
#include "shell/loading/SplashRedirect.h"
#include "shell/localisation/LocalConstString.h"
#include "shell/localisation/LocalizationManager.h"
#include "shell/notifications/NotificationHandler.h"
#include "shell/widgets/ProgressBar.h"

#include <string>

namespace omnibus {

namespace {

GameObject& Widget(World& world, const char* name, Transform& parent, Vector2 anchor, Vector2 size) {
  GameObject& object = world.CreateGameObject(name, &parent);
  object.AddComponent<RectTransform>().Place(anchor, size);
  return object;
}

// Shows the English words at once and gives both languages to LocalConstString on the same object.
// The Text is returned so that a caller can style it further, as the title does with its outline.
Text& Label(GameObject& object, const char* en, const char* zh, float size) {
  Text& text = object.AddComponent<Text>();
  text.text = en;
  text.fontSize = size;
  text.bold = true;
  text.shadow = 6;
  LocalConstString& words = object.AddComponent<LocalConstString>();
  words._en = en;
  words._zh = zh;
  return text;
}

}  // namespace

void BuildAdHandler(World& world) {
  // Created switched off, so that the ad unit ids and both adapter keys are in place before
  // SetActive(true) below wakes the components.
  GameObject& object = world.CreateGameObject("AdHandler", nullptr, false);
  object.AddComponent<RewardedsHandler>().adUnitId = "omnibus-ad-3817462059371846/2940561738";
  object.AddComponent<InterstitialsHandler>().adUnitId = "omnibus-ad-3817462059371846/7715203964";
  AdHandler& ads = object.AddComponent<AdHandler>();
  ads.adapterKey1 = "5c0e7a91d4b83f26e19a0c7b4d5f3e82";
  ads.adapterKey2 = "a2f96b13e8c47d05b3e1f8a6c9d27b40";
  object.SetActive(true);
}

void BuildStartupScene(World& world) {
  GameObject& eye = world.CreateGameObject("Main Camera");
  eye.tag = "MainCamera";
  eye.transform().SetPosition({0, 0, -10});
  eye.AddComponent<Camera>();
  world.CreateGameObject("LocalizationManager").AddComponent<LocalizationManager>();
  BuildCrashReporting(world);
  BuildAdHandler(world);
  world.CreateGameObject("NotificationHandler").AddComponent<NotificationHandler>();

  // The splash and loading screen are one full-screen canvas over the sky.
  GameObject& canvas = world.CreateGameObject("LoadingCanvas");
  canvas.AddComponent<Canvas>();
  canvas.AddComponent<RectTransform>().Stretch();

  GameObject& splash = world.CreateGameObject("Splash", &canvas.transform());
  splash.AddComponent<RectTransform>().Stretch();
  splash.AddComponent<Image>().color = {0.42f, 0.72f, 0.95f, 1};
  GameObject& title = Widget(world, "Title", splash.transform(), {0.5f, 0.7f}, {1000, 220});
  Label(title, "OMNIBUS", "巴士大亨", 190).outlineWidth = 8;
  GameObject& subtitle = Widget(world, "Subtitle", splash.transform(), {0.5f, 0.62f}, {1000, 90});
  Label(subtitle, "Run the busiest bus station in town", "经营全城最繁忙的巴士站", 52);
  GameObject& preview = Widget(world, "PreviewImage", splash.transform(), {0.5f, 0.45f}, {560, 320});
  Image& bus = preview.AddComponent<Image>();
  bus.sprite = VectorSprite::Bus;
  bus.preserveAspect = true;
  bus.shadow = 18;
  SplashRedirect& redirect = splash.AddComponent<SplashRedirect>();
  redirect.PreviewImage = &preview;

  GameObject& loading = Widget(world, "LoadingScreen", canvas.transform(), {0.5f, 0.24f}, {720, 64});
  Image& track = loading.AddComponent<Image>();
  track.color = {1, 1, 1, 0.55f};
  track.cornerRadius = 32;
  GameObject& fill = world.CreateGameObject("LoadingFill", &loading.transform());
  // The margin of 8 leaves a fill 64 - 2 * 8 = 48 high, so its corner radius of 24 is half its
  // height, just as 32 is half the track's.
  fill.AddComponent<RectTransform>().Stretch(8);
  Image& fillImage = fill.AddComponent<Image>();
  fillImage.color = {0.95f, 0.35f, 0.3f, 1};
  fillImage.cornerRadius = 24;
  fillImage.filled = true;
  fillImage.fillAmount = 0;
  ProgressBar& bar = loading.AddComponent<ProgressBar>();
  bar.content = &fillImage;
  LoadingBar& filler = loading.AddComponent<LoadingBar>();
  filler.bar = &bar;
  // Shares the redirect's own minimum show time, so that the two durations change together.
  filler.seconds = SceneRedirect::kMinimumShowTime;
  GameObject& words = Widget(world, "LoadingText", canvas.transform(), {0.5f, 0.18f}, {720, 80});
  Label(words, "Loading...", "加载中...", 48);
  loading.AddComponent<SceneRedirect>();
}

std::vector<SceneDefinition> GameBuildList() {
  std::vector<SceneDefinition> scenes;
  scenes.push_back({"Startup", BuildStartupScene});
  // Startup holds index 0, so city 0 becomes City1 at index 1 and city 8 becomes City9 at index 9.
  // The lambda captures city by value because the loop variable is gone by the time the builder
  // runs.
  for (int city = 0; city < static_cast<int>(kCityCount); ++city) {
    scenes.push_back({"City" + std::to_string(city + 1), [city](World& world) { BuildCityScene(world, city); }});
  }
  return scenes;
}

void UseGameBuildList() { SceneManager::SetBuildList(GameBuildList()); }

}  // namespace omnibus
