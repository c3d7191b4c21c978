#include "scenes/MainScreen.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "scenes/AnalyticsObjects.h"
#include "scenes/MainScreenParts.h"
#include "shell/localisation/LocalConstString.h"
#include "shell/localisation/LocalizationManager.h"
#include "shell/main/GameUI.h"
#include "shell/widgets/ButtonClickAnimation.h"
#include "shell/widgets/PanelButton.h"

#include <array>
#include <utility>

namespace omnibus {
namespace screen {

GameObject& Widget(World& world, std::string name, Transform& parent, Vector2 anchor, Vector2 size, Vector2 position) {
  GameObject& object = world.CreateGameObject(std::move(name), &parent);
  object.AddComponent<RectTransform>().Place(anchor, size, position);
  return object;
}

GameObject& Stretched(World& world, std::string name, Transform& parent, float margin) {
  GameObject& object = world.CreateGameObject(std::move(name), &parent);
  object.AddComponent<RectTransform>().Stretch(margin);
  return object;
}

Image& Fill(GameObject& object, Colour colour, float cornerRadius, VectorSprite sprite) {
  Image& image = object.AddComponent<Image>();
  image.color = colour;
  image.cornerRadius = cornerRadius;
  image.sprite = sprite;
  return image;
}

Image& Icon(World& world, std::string name, Transform& parent, VectorSprite sprite, Vector2 anchor, float side,
            Vector2 position) {
  Image& image = Fill(Widget(world, std::move(name), parent, anchor, {side, side}, position), palette::kWhite, 0, sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

Text& Label(GameObject& object, std::string en, float fontSize, Colour colour, bool bold) {
  Text& text = object.AddComponent<Text>();
  text.text = std::move(en);
  text.fontSize = fontSize;
  text.color = colour;
  text.bold = bold;
  return text;
}

Text& StaticLabel(GameObject& object, std::string en, std::string zh, float fontSize, Colour colour, bool bold) {
  Text& text = Label(object, en, fontSize, colour, bold);
  LocalConstString& local = object.AddComponent<LocalConstString>();
  local._en = std::move(en);
  local._zh = std::move(zh);
  return text;
}

Button& PressButton(GameObject& object) {
  Button& button = object.AddComponent<Button>();
  object.AddComponent<ButtonClickAnimation>();
  return button;
}

namespace {

constexpr float kTopBarHeight = 300;
constexpr float kBottomBarHeight = 230;
constexpr float kRoundButton = 128;  ///< Diameter; well above the 96-unit touch target.

/// A pill on the top bar holding one counter.
Text& Counter(World& world, Transform& bar, std::string pillName, std::string textName, Vector2 anchor, Vector2 size,
              Vector2 position, Colour pillColour, float fontSize, Colour textColour) {
  GameObject& pill = Widget(world, std::move(pillName), bar, anchor, size, position);
  Image& image = Fill(pill, pillColour, size.y * 0.5f);
  image.shadow = 6;
  GameObject& label = Stretched(world, std::move(textName), pill.transform(), 12);
  Text& text = Label(label, "", fontSize, textColour, true);
  return text;
}

void BuildTopBar(World& world, Transform& canvas, GameUI& ui) {
  GameObject& bar = world.CreateGameObject("TopBar", &canvas);
  RectTransform& rect = bar.AddComponent<RectTransform>();
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, kTopBarHeight};
  Transform& top = bar.transform();

  ui.CurrentBalanceText = &Counter(world, top, "BalancePill", "CurrentBalanceText", {0.5f, 1}, {560, 124}, {0, -92},
                                   palette::kCard, 76, palette::kInk);
  ui.ProfitPerSecondText = &Counter(world, top, "IncomePill", "ProfitPerSecondText", {0.5f, 1}, {380, 68}, {0, -196},
                                    palette::kIncome, 40, palette::kWhite);
  ui.CurrentGemBalanceText = &Counter(world, top, "GemPill", "CurrentGemBalanceText", {1, 1}, {230, 92}, {-140, -92},
                                      palette::kCard, 48, palette::kInk);

  Text& station = Counter(world, top, "StationPill", "CurrentStationQueueInfo", {0, 1}, {230, 92}, {140, -92},
                          palette::kCard, 44, palette::kInk);
  station.gameObject().GetComponent<RectTransform>()->sizeDelta = {-96, -24};
  station.gameObject().transform().localPosition.x = 36;
  Icon(world, "StationIcon", *station.transform().parent(), VectorSprite::Bus, {0, 0.5f}, 64, {52, 0});
  ui.CurrentStationQueueInfo = &station;

  // The profit-boost badge: only while a boost runs.
  GameObject& boost = Widget(world, "ProfitBoostTimerObj", top, {0, 1}, {230, 76}, {140, -196});
  Fill(boost, palette::kBoost, 38).shadow = 6;
  Icon(world, "ProfitBoostIcon", boost.transform(), VectorSprite::Boost, {0, 0.5f}, 56, {40, 0});
  GameObject& timer = Widget(world, "ProfitBoostMainTimer", boost.transform(), {0.5f, 0.5f}, {140, 60}, {30, 0});
  ui.ProfitBoostTimerObj = &boost;
  ui.ProfitBoostMainTimer = &Label(timer, "", 40, palette::kWhite, true);
  boost.SetActive(false);
}

void BuildDangerZonePopUp(World& world, Transform& canvas, GameUI& ui) {
  GameObject& popUp = Widget(world, "DangerZonePopUp", canvas, {0.5f, 0.62f}, {660, 190});
  Image& card = Fill(popUp, palette::kBoost, 48);
  card.shadow = 10;
  card.raycastTarget = false;  // a warning, not a wall: taps go on into the world
  GameObject& text = Stretched(world, "DangerZonePopUpText", popUp.transform(), 16);
  Text& label = Label(text, "", 50, palette::kWhite, true);
  label.outlineWidth = 3;
  ui.DangerZonePopUp = &popUp;
  ui.DangerZonePopUpText = &label;
  popUp.SetActive(false);
}

struct RoundButton {
  const char* name;
  VectorSprite icon;
  Colour colour;
  const char* en;
  const char* zh;
  GameUI::State panel;  ///< Main for the settings button.
};

GameObject& Badge(World& world, std::string name, Transform& button) {
  GameObject& badge = Widget(world, std::move(name), button, {1, 1}, {48, 48}, {-14, -14});
  Fill(badge, palette::kBadge, 24).raycastTarget = false;
  Label(Stretched(world, badge.name + "Mark", badge.transform()), "!", 36, palette::kWhite, true);
  badge.SetActive(false);
  return badge;
}

void BuildBottomBar(World& world, Transform& canvas, GameUI& ui) {
  GameObject& bar = world.CreateGameObject("BottomBar", &canvas);
  RectTransform& rect = bar.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {0, kBottomBarHeight};
  Image& back = Fill(bar, {palette::kCard.r, palette::kCard.g, palette::kCard.b, 0.94f}, 40);
  back.shadow = 8;

  static constexpr std::array<RoundButton, 7> kButtons = {{
      {"MapButton", VectorSprite::Map, {0.3f, 0.72f, 0.42f, 1}, "Map", "地图", GameUI::State::MapPanel},
      {"QuestsButton", VectorSprite::Quests, {0.56f, 0.4f, 0.86f, 1}, "Quests", "任务", GameUI::State::QuestsPanel},
      {"ProfitBoostButton", VectorSprite::Boost, {1, 0.6f, 0.12f, 1}, "Boost", "加倍", GameUI::State::ProfitBoostPanel},
      {"TimeTravelButton", VectorSprite::Clock, {0.2f, 0.66f, 0.78f, 1}, "Travel", "时光", GameUI::State::TimeTravelPanel},
      {"DailyRewardButton", VectorSprite::Gift, {0.94f, 0.42f, 0.6f, 1}, "Daily", "每日", GameUI::State::DailyRewardPanel},
      {"FreeRewardButton", VectorSprite::Play, {0.98f, 0.76f, 0.2f, 1}, "Free", "免费", GameUI::State::FreeRewardPanel},
      {"SettingsButton", VectorSprite::Gear, {0.45f, 0.5f, 0.62f, 1}, "Settings", "设置", GameUI::State::Main},
  }};
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const RoundButton& entry = kButtons[i];
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(kButtons.size());
    GameObject& button = Widget(world, entry.name, bar.transform(), {x, 0.5f}, {kRoundButton, kRoundButton}, {0, 24});
    Fill(button, entry.colour, kRoundButton * 0.5f).shadow = 6;
    Icon(world, std::string(entry.name) + "Icon", button.transform(), entry.icon, {0.5f, 0.5f}, 80);
    GameObject& label = Widget(world, std::string(entry.name) + "Label", button.transform(), {0.5f, 0}, {150, 44},
                               {0, -30});
    StaticLabel(label, entry.en, entry.zh, 36, palette::kInk, true);
    Button& press = PressButton(button);
    TrackClicks(button);
    if (entry.panel == GameUI::State::Main) {
      press.onClick.AddListener([&ui] { ui.SettingsButtonClicked(); });
    } else {
      button.AddComponent<PanelButton>().openPanel = entry.panel;
    }
    if (entry.panel == GameUI::State::MapPanel) ui.MapNotification = &Badge(world, "MapNotification", button.transform());
    if (entry.panel == GameUI::State::TimeTravelPanel) {
      ui.TimeTravelNotificationBadge = &Badge(world, "TimeTravelNotificationBadge", button.transform());
    }
  }
}

}  // namespace
}  // namespace screen

GameUI& BuildMainScreen(World& world) {
  world.CreateGameObject("LocalizationManager").AddComponent<LocalizationManager>();

  // Built switched off and woken whole, so GameUI first runs with every reference in place.
  GameObject& root = world.CreateGameObject("MainScreen", nullptr, false);
  root.AddComponent<Canvas>().sortingOrder = 10;
  GameUI& ui = root.AddComponent<GameUI>();
  screen::BuildTopBar(world, root.transform(), ui);
  screen::BuildDangerZonePopUp(world, root.transform(), ui);
  screen::BuildBottomBar(world, root.transform(), ui);
  screen::BuildDialogPanels(world, root.transform(), ui);
  screen::BuildStorageNotice(world, root.transform());
  root.SetActive(true);
  return ui;
}

}  // namespace omnibus
