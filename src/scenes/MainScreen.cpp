/*
 * Assembles the city's main screen as a tree of widgets under one canvas and wires them to the
 * handlers that drive them. Small helpers make a placed object, a fill, a label or a button; the
 * bar builders combine these and store pointers to the finished widgets in GameUI,
 * PlayerLevelHandler and QuestManager. BuildMainScreen creates those handlers switched off, lets
 * the builders fill in their pointers, then wakes the screen first and the level and quest objects
 * after it. Changing that order would let a handler start with pointers that are still null.
 */
#include "scenes/MainScreen.h"

#include "platform/config/GameConfig.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "progression/levels/PlayerLevelHandler.h"
#include "progression/purchase/BuyButton.h"
#include "progression/quests/QuestData.h"
#include "progression/quests/QuestManager.h"
#include "scenes/AnalyticsObjects.h"
#include "scenes/MainScreenParts.h"
#include "shell/localisation/LocalConstString.h"
#include "shell/localisation/LocalizationManager.h"
#include "shell/main/GameUI.h"
#include "shell/main/UpgradePanelHandler.h"
#include "shell/widgets/ButtonClickAnimation.h"
#include "shell/widgets/PanelButton.h"
#include "simulation/decor/DecorBehaviours.h"

#include <array>
#include <utility>

namespace omnibus {
namespace screen {

// The position is an offset from the anchor point, with y pointing up: anchor {0.5, 1} with {0,
// -92} lies 92 units below the middle of the parent's top edge.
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
  // White leaves the sprite its own colours. The icon takes no raycasts, so a press on it reaches
  // the button it lies on.
  Image& image = Fill(Widget(world, std::move(name), parent, anchor, {side, side}, position), palette::kWhite, 0, sprite);
  image.preserveAspect = true;
  image.raycastTarget = false;
  return image;
}

// For text that code rewrites while the game runs, such as counters. It has no LocalConstString,
// so wording that needs a Chinese version belongs in StaticLabel.
Text& Label(GameObject& object, std::string en, float fontSize, Colour colour, bool bold) {
  Text& text = object.AddComponent<Text>();
  text.text = std::move(en);
  text.fontSize = fontSize;
  text.color = colour;
  text.bold = bold;
  return text;
}

Text& StaticLabel(GameObject& object, std::string en, std::string zh, float fontSize, Colour colour, bool bold) {
  // Passes a copy of en, since the string is needed again below; moving it here would leave _en
  // without its words.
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

// Makes a clipped viewport that follows the card's size and a content object inside it for the
// rows. sizeDelta is added to the card's size, so {-60, -200} on a 900 x 1000 card gives a
// viewport of 840 x 800. The returned content rect gets no height here; the caller sets it to suit
// its rows.
RectTransform& ScrollingList(World& world, const std::string& name, Transform& card, Vector2 sizeDelta,
                             Vector2 position) {
  GameObject& viewport = world.CreateGameObject(name, &card);
  RectTransform& view = viewport.AddComponent<RectTransform>();
  view.anchorMin = {0, 0};
  view.anchorMax = {1, 1};
  view.sizeDelta = sizeDelta;
  view.SetAnchoredPosition(position);
  Fill(viewport, {1, 1, 1, 0}, 0);  // catches the presses between the rows for the scroll view
  viewport.AddComponent<RectMask>();

  GameObject& content = world.CreateGameObject(name + "Content", &viewport.transform());
  RectTransform& rows = content.AddComponent<RectTransform>();
  // Anchors and pivot both sit on the viewport's top edge, so the content grows downwards as its
  // height is set and the first row stays at the top.
  rows.anchorMin = {0, 1};
  rows.anchorMax = {1, 1};
  rows.pivot = {0.5f, 1};
  viewport.AddComponent<ScrollRect>().content = &rows;
  return rows;
}

BuyButton& PriceButton(World& world, const std::string& name, Transform& parent, Vector2 anchor, Vector2 size,
                       Vector2 position) {
  GameObject& object = Widget(world, name + "BuyButton", parent, anchor, size, position);
  // Half the height as corner radius gives the button fully round ends at whatever size the caller
  // picks.
  Fill(object, palette::kBuy, size.y / 2).shadow = 5;
  PressButton(object);
  GameObject& price = Stretched(world, name + "Price", object.transform(), 14);
  // The price starts empty and its Text is handed to the BuyButton below. The object names are
  // built from name, so "Bank" gives BankBuyButton and BankPrice; a new caller needs a name of its
  // own to keep them unique.
  Text& text = Label(price, "", 50, palette::kWhite, true);
  text.outlineWidth = 2;
  text.outlineColor = palette::kBuyEdge;
  BuyButton& button = object.AddComponent<BuyButton>();
  button._text = &text;
  // Greyed and not clickable while the balance falls short.
  button.BehaviourWhenCanNotBuy = PurchaseButton::Behaviour::Interactable;
  return button;
}

namespace {

// Must hold the three rows placed from the top edge: the balance from 30 to 154, the income from
// 162 to 230 and the level row from 248 to 344.
constexpr float kTopBarHeight = 350;
constexpr float kBottomBarHeight = 230;
constexpr float kRoundButton = 118;  ///< Diameter; above the 96-unit touch target, eight to a bar.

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

/// The level row under the counters: the level, its bar filling as tickets come in, the driver
/// title, and the level-up button that takes the title's place once the bar is full.
void BuildLevelBar(World& world, Transform& top, PlayerLevelHandler& levels) {
  GameObject& pill = Widget(world, "LevelPill", top, {0.5f, 1}, {1020, 96}, {0, -296});
  Fill(pill, palette::kCard, 48).shadow = 6;
  Transform& row = pill.transform();

  // The row is 1020 wide: the level text spans 25 to 235, the bar 250 to 650 and the title 660 to
  // 1000. Widening one of them means moving its neighbours.
  GameObject& level = Widget(world, "PlayerLevelText", row, {0, 0.5f}, {210, 70}, {130, 0});
  levels.PlayerLevelText = &Label(level, "Level 1", 42, palette::kInk, true);

  GameObject& bar = Widget(world, "playerProgressBar", row, {0, 0.5f}, {400, 44}, {450, 0});
  Fill(bar, palette::kTrack, 22).raycastTarget = false;
  GameObject& fill = Stretched(world, "playerProgressBarFill", bar.transform());
  Fill(fill, palette::kLevel, 22).raycastTarget = false;
  Slider& slider = bar.AddComponent<Slider>();
  slider.interactable = false;  // the bar shows earnings; the player cannot drag it
  slider.fillRect = fill.GetComponent<RectTransform>();
  // Starts the bar empty without telling any listeners of a change.
  slider.SetValueWithoutNotify(0);
  levels.playerProgressBar = &slider;

  GameObject& rank = Widget(world, "RankText", row, {1, 0.5f}, {340, 70}, {-190, 0});
  levels.RankText = &Label(rank, "", 38, palette::kInk, true);

  // Spans 680 to 1010 of the row and so lies over the title. It is created after RankText because
  // later siblings draw on top.
  GameObject& levelUp = Widget(world, "LevelUpButton", row, {1, 0.5f}, {330, 104}, {-175, 0});
  Fill(levelUp, palette::kBoost, 52).shadow = 6;
  Icon(world, "LevelUpButtonIcon", levelUp.transform(), VectorSprite::Star, {0, 0.5f}, 72, {56, 0});
  GameObject& label = Widget(world, "LevelUpButtonLabel", levelUp.transform(), {0, 0.5f}, {230, 80}, {205, 0});
  Text& text = StaticLabel(label, "Level up!", "升级！", 42, palette::kWhite, true);
  text.outlineWidth = 2;
  text.outlineColor = palette::kBoostEdge;
  // The handler is captured by reference. It lives on its own object outside this canvas, so it
  // has to stay alive for as long as the button can be pressed.
  PressButton(levelUp).onClick.AddListener([&levels] { levels.playerLevelUp(); });
  SineWaveScale& pulse = levelUp.AddComponent<SineWaveScale>();
  pulse.Z = false;
  pulse.speed = 6;
  pulse.scaleFactor = 0.06f;
  levels.LevelUpButton = &levelUp;
  // Hidden to begin with; the pointer stored above lets the handler bring the button up.
  levelUp.SetActive(false);
}

void BuildTopBar(World& world, Transform& canvas, GameUI& ui, PlayerLevelHandler& levels) {
  GameObject& bar = world.CreateGameObject("TopBar", &canvas);
  RectTransform& rect = bar.AddComponent<RectTransform>();
  // The anchors span the whole top edge, so a sizeDelta.x of 0 means full canvas width, and the
  // pivot at the top makes the height extend downwards.
  rect.anchorMin = {0, 1};
  rect.anchorMax = {1, 1};
  rect.pivot = {0.5f, 1};
  rect.sizeDelta = {0, kTopBarHeight};
  Transform& top = bar.transform();

  // On the 1080-wide reference the balance pill spans 260 to 820, the station pill 25 to 255 and
  // the gem pill 825 to 1055. That leaves 5 units on either side of the balance, so none of them
  // can grow without moving another.
  ui.CurrentBalanceText = &Counter(world, top, "BalancePill", "CurrentBalanceText", {0.5f, 1}, {560, 124}, {0, -92},
                                   palette::kCard, 76, palette::kInk);
  ui.ProfitPerSecondText = &Counter(world, top, "IncomePill", "ProfitPerSecondText", {0.5f, 1}, {380, 68}, {0, -196},
                                    palette::kIncome, 40, palette::kWhite);
  ui.CurrentGemBalanceText = &Counter(world, top, "GemPill", "CurrentGemBalanceText", {1, 1}, {230, 92}, {-140, -92},
                                      palette::kCard, 48, palette::kInk);

  Text& station = Counter(world, top, "StationPill", "CurrentStationQueueInfo", {0, 1}, {230, 92}, {140, -92},
                          palette::kCard, 44, palette::kInk);
  // Makes room for the bus icon. The label becomes 230 - 96 = 134 wide, which leaves 48 units free
  // on both sides; the shift of 36 on the next line turns that into 84 on the left and 12 on the
  // right. The icon, 64 wide and centred at 52, ends exactly at 84.
  station.gameObject().GetComponent<RectTransform>()->sizeDelta = {-96, -24};
  station.gameObject().transform().localPosition.x = 36;
  Icon(world, "StationIcon", *station.transform().parent(), VectorSprite::Bus, {0, 0.5f}, 64, {52, 0});
  ui.CurrentStationQueueInfo = &station;

  // The profit-boost badge: only while a boost runs.
  GameObject& boost = Widget(world, "ProfitBoostTimerObj", top, {0, 1}, {230, 76}, {140, -196});
  Fill(boost, palette::kBoost, 38).shadow = 6;
  Icon(world, "ProfitBoostIcon", boost.transform(), VectorSprite::Boost, {0, 0.5f}, 56, {40, 0});
  GameObject& timer = Widget(world, "ProfitBoostMainTimer", boost.transform(), {0.5f, 0.5f}, {140, 60}, {30, 0});
  // GameUI gets the badge object as well as its text: the one to show or hide the badge, the other
  // to write the time left.
  ui.ProfitBoostTimerObj = &boost;
  ui.ProfitBoostMainTimer = &Label(timer, "", 40, palette::kWhite, true);
  boost.SetActive(false);

  BuildLevelBar(world, top, levels);
}

void BuildDangerZonePopUp(World& world, Transform& canvas, GameUI& ui) {
  GameObject& popUp = Widget(world, "DangerZonePopUp", canvas, {0.5f, 0.62f}, {660, 190});
  Image& card = Fill(popUp, palette::kBoost, 48);
  card.shadow = 10;
  card.raycastTarget = false;  // a warning, not a wall: taps go on into the world
  GameObject& text = Stretched(world, "DangerZonePopUpText", popUp.transform(), 16);
  Text& label = Label(text, "", 50, palette::kWhite, true);
  label.outlineWidth = 3;
  // GameUI needs both: the object to show or hide the warning and the label for its words, which
  // start empty.
  ui.DangerZonePopUp = &popUp;
  ui.DangerZonePopUpText = &label;
  popUp.SetActive(false);
}

// One row of the bottom bar's table. Only a Dialog row hands panel to a PanelButton; the other two
// kinds open through a direct call. The field is still compared on every row to decide which
// button gets a badge, so the upgrade button carries Main, which matches none of those checks.
struct RoundButton {
  enum Opens { Dialog, Settings, Upgrades };
  const char* name;
  VectorSprite icon;
  Colour colour;
  const char* en;
  const char* zh;
  Opens opens;
  GameUI::State panel;  ///< The dialog it opens.
};

// A round "!" mark on the button's top right corner, hidden until whoever holds the returned
// object switches it on. It takes no raycasts, so it does not block the button beneath.
GameObject& Badge(World& world, std::string name, Transform& button) {
  GameObject& badge = Widget(world, std::move(name), button, {1, 1}, {48, 48}, {-14, -14});
  Fill(badge, palette::kBadge, 24).raycastTarget = false;
  // Reads badge.name because the name parameter has already been moved from.
  Label(Stretched(world, badge.name + "Mark", badge.transform()), "!", 36, palette::kWhite, true);
  badge.SetActive(false);
  return badge;
}

// The free-reward badge goes out through a reference to a pointer, since its user is not among the
// handlers passed in; the other badges are stored straight in GameUI or QuestManager.
void BuildBottomBar(World& world, Transform& canvas, GameUI& ui, UpgradePanelHandler& upgrades, QuestManager& quests,
                    GameObject*& freeRewardBadge) {
  GameObject& bar = world.CreateGameObject("BottomBar", &canvas);
  RectTransform& rect = bar.AddComponent<RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 0};
  rect.pivot = {0.5f, 0};
  rect.sizeDelta = {0, kBottomBarHeight};
  Image& back = Fill(bar, {palette::kCard.r, palette::kCard.g, palette::kCard.b, 0.94f}, 40);
  back.shadow = 8;

  using enum RoundButton::Opens;
  // The order here is the order on screen from left to right. The number of rows sets the spacing,
  // so a ninth button would narrow every slot.
  static constexpr std::array<RoundButton, 8> kButtons = {{
      {"UpgradeButton", VectorSprite::Upgrade, {0.95f, 0.35f, 0.3f, 1}, "Upgrade", "升级", Upgrades,
       GameUI::State::Main},
      {"MapButton", VectorSprite::Map, {0.3f, 0.72f, 0.42f, 1}, "Map", "地图", Dialog, GameUI::State::MapPanel},
      {"QuestsButton", VectorSprite::Quests, {0.56f, 0.4f, 0.86f, 1}, "Quests", "任务", Dialog,
       GameUI::State::QuestsPanel},
      {"ProfitBoostButton", VectorSprite::Boost, {1, 0.6f, 0.12f, 1}, "Boost", "加倍", Dialog,
       GameUI::State::ProfitBoostPanel},
      {"TimeTravelButton", VectorSprite::Clock, {0.2f, 0.66f, 0.78f, 1}, "Travel", "时光", Dialog,
       GameUI::State::TimeTravelPanel},
      {"DailyRewardButton", VectorSprite::Gift, {0.94f, 0.42f, 0.6f, 1}, "Daily", "每日", Dialog,
       GameUI::State::DailyRewardPanel},
      {"FreeRewardButton", VectorSprite::Play, {0.98f, 0.76f, 0.2f, 1}, "Free", "免费", Dialog,
       GameUI::State::FreeRewardPanel},
      {"SettingsButton", VectorSprite::Gear, {0.45f, 0.5f, 0.62f, 1}, "Settings", "设置", Settings,
       GameUI::State::SettingsPanel},
  }};
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    const RoundButton& entry = kButtons[i];
    // Puts the button in the middle of its equal share of the bar: with eight rows, 0.5 / 8 =
    // 0.0625 for the first and 7.5 / 8 = 0.9375 for the last. At 1080 units a slot is 135 wide,
    // enough for the 118-unit button and the 134-unit label.
    const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(kButtons.size());
    // Raised 24 units above the bar's middle to leave room for the label that hangs below the
    // button's lower edge.
    GameObject& button = Widget(world, entry.name, bar.transform(), {x, 0.5f}, {kRoundButton, kRoundButton}, {0, 24});
    Fill(button, entry.colour, kRoundButton * 0.5f).shadow = 6;
    Icon(world, std::string(entry.name) + "Icon", button.transform(), entry.icon, {0.5f, 0.5f}, 80);
    GameObject& label = Widget(world, std::string(entry.name) + "Label", button.transform(), {0.5f, 0}, {134, 44},
                               {0, -30});
    StaticLabel(label, entry.en, entry.zh, 36, palette::kInk, true);
    Button& press = PressButton(button);
    TrackClicks(button);
    // The upgrade sheet and the settings have their own opening calls on their handlers. The other
    // rows need no listener here, because PanelButton is told which state to open.
    switch (entry.opens) {
      case Upgrades:
        press.onClick.AddListener([&upgrades] { upgrades.Open(); });
        break;
      case Settings:
        press.onClick.AddListener([&ui] { ui.SettingsButtonClicked(); });
        break;
      case Dialog:
        button.AddComponent<PanelButton>().openPanel = entry.panel;
        break;
    }
    if (entry.panel == GameUI::State::MapPanel) ui.MapNotification = &Badge(world, "MapNotification", button.transform());
    if (entry.panel == GameUI::State::QuestsPanel) {
      // This badge and the free-reward one below share the name NotificationBadge, so a lookup by
      // name has to go through the parent button.
      quests.NotificationBadge = &Badge(world, "NotificationBadge", button.transform());
    }
    if (entry.panel == GameUI::State::TimeTravelPanel) {
      ui.TimeTravelNotificationBadge = &Badge(world, "TimeTravelNotificationBadge", button.transform());
    }
    if (entry.panel == GameUI::State::DailyRewardPanel) {
      ui.DailyRewardsNotificationBadge = &Badge(world, "DailyRewardsNotificationBadge", button.transform());
    }
    if (entry.panel == GameUI::State::FreeRewardPanel) {
      freeRewardBadge = &Badge(world, "NotificationBadge", button.transform());
    }
  }
}

}  // namespace
}  // namespace screen

MainScreen BuildMainScreen(World& world) {
  // Comes before the labels, so that a manager already exists when they wake with the screen.
  world.CreateGameObject("LocalizationManager").AddComponent<LocalizationManager>();

  // Built switched off and woken whole, so GameUI first runs with every reference in place.
  GameObject& root = world.CreateGameObject("MainScreen", nullptr, false);
  root.AddComponent<Canvas>().sortingOrder = 10;
  MainScreen screen;
  GameUI& ui = root.AddComponent<GameUI>();
  // Its own object, woken with the screen once the level row is in place.
  GameObject& levelObject = world.CreateGameObject("PlayerLevelHandler", nullptr, false);
  PlayerLevelHandler& levels = levelObject.AddComponent<PlayerLevelHandler>();
  const AnalyticsConfig& analytics = GameConfig::Current().analytics;
  // The number passed to LevelToken must match the level in the field's name; levels 2 to 5 and 10
  // are the ones set here.
  levels.level2Token = analytics.LevelToken(2);
  levels.level3Token = analytics.LevelToken(3);
  levels.level4Token = analytics.LevelToken(4);
  levels.level5Token = analytics.LevelToken(5);
  levels.level10Token = analytics.LevelToken(10);
  screen.levels = &levels;
  // Woken after the screen too: it starts on the quest panel's widgets and the button's badge.
  GameObject& questObject = world.CreateGameObject("QuestManager", nullptr, false);
  questObject.AddComponent<QuestData>();
  screen.quests = &questObject.AddComponent<QuestManager>();
  screen.ui = &ui;
  screen.upgradePanel = &root.AddComponent<UpgradePanelHandler>();
  // Later siblings draw on top: the upgrade sheet covers the bottom bar and the world but leaves
  // the top bar in sight, and the dialog panels cover everything.
  screen::BuildDangerZonePopUp(world, root.transform(), ui);
  screen::BuildBoostButtons(world, root.transform(), screen);
  // Dereferences upgradePanel and quests, so both must be set by this point, and fills in
  // freeRewardBadge for the caller.
  screen::BuildBottomBar(world, root.transform(), ui, *screen.upgradePanel, *screen.quests, screen.freeRewardBadge);
  screen::BuildPlane(world, root.transform());
  screen::BuildUpgradePanel(world, root.transform(), screen);
  screen::BuildTopBar(world, root.transform(), ui, levels);
  screen::BuildDialogPanels(world, root.transform(), screen);
  screen::BuildAdRewardPanel(world, root.transform(), screen);
  screen::BuildStorageNotice(world, root.transform());
  // Gets no parent from this screen, because the coins are drawn on a canvas of their own above
  // everything else.
  screen::BuildCoinOverlay(world, ui);
  root.SetActive(true);
  // The collect button woke with the screen and is the advert flow's from now on.
  ui.HideAdRewardInfo();
  levelObject.SetActive(true);
  questObject.SetActive(true);
  // The struct holds plain pointers and owns nothing; they are good only while the objects in the
  // world live.
  return screen;
}

}  // namespace omnibus
