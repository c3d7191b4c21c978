// The boosts on the main screen: the profit-boost panel with its countdown, and the bright advert
// buttons that turn up now and then along the world's edges (double profit, double speed, rush
// hour, the golden bus).

#include "platform/tween/Tween.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Slider.h"
#include "rewards/ads/AdHandler.h"
#include "rewards/boosts/BoostManager.h"
#include "rewards/buttons/AdButton.h"
#include "rewards/buttons/SetAdSourceOnClick.h"
#include "scenes/MainScreen.h"
#include "scenes/MainScreenParts.h"
#include "shell/main/GameUI.h"
#include "simulation/decor/DecorBehaviours.h"

#include <array>
#include <string>

namespace omnibus {
namespace screen {
namespace {

/// The soft halo behind the boost's picture.
constexpr Colour kBoostGlow{1, 0.6f, 0.12f, 0.22f};

/// A burst of stars over the boost's picture and a jolt of the picture, once per switch-on.
class ClaimSparkle : public Behaviour {
 public:
  ParticleBurst* burst = nullptr;
  GameObject* picture = nullptr;

  void OnEnable() override {
    burst->Play();
    Tween::Cancel(*picture);
    picture->transform().localScale = {1, 1, 1};
    Tween::PunchScale(*picture, {1.35f, 1.35f, 1}, 0.5f);
  }
};

/// The picture of the boost with the claim effect over it.
void BoostPicture(World& world, Transform& card, BoostManager& boosts) {
  GameObject& glow = Widget(world, "ProfitBoostGlow", card, {0.5f, 1}, {280, 280}, {0, -330});
  Fill(glow, kBoostGlow, 140).raycastTarget = false;
  GameObject& picture = Icon(world, "ProfitBoostPanelPicture", card, VectorSprite::Boost, {0.5f, 1}, 220, {0, -330})
                            .gameObject();

  GameObject& effect = Widget(world, "ProfitBoostClaimEffect", card, {0.5f, 1}, {280, 280}, {0, -330});
  ParticleBurst& burst = effect.AddComponent<ParticleBurst>();
  burst.sprite = VectorSprite::Star;
  burst.color = {1, 0.84f, 0.2f, 1};
  burst.count = 24;
  burst.size = 56;
  burst.speed = 900;
  ClaimSparkle& sparkle = effect.AddComponent<ClaimSparkle>();
  sparkle.burst = &burst;
  sparkle.picture = &picture;
  // Long enough for the stars to fall and fade; real time, as the boost's own clock.
  effect.AddComponent<ActiveDuration>().Lifetime = 1.5f;
  effect.SetActive(false);
  boosts.ProfitBoostClaimEffect = &effect;
}

/// How much boost is left: the time, and a bar filling up to the eight-hour cap.
void BoostLeft(World& world, Transform& card, BoostManager& boosts) {
  GameObject& pill = Widget(world, "ProfitBoostTimePill", card, {0.5f, 1}, {460, 110}, {0, -720});
  Fill(pill, palette::kTrack, 55).raycastTarget = false;
  Icon(world, "ProfitBoostTimeIcon", pill.transform(), VectorSprite::Clock, {0, 0.5f}, 80, {64, 0});
  GameObject& time = Widget(world, "RemainingProfitBoostTimeText", pill.transform(), {0.5f, 0.5f}, {320, 90}, {40, 0});
  boosts.RemainingProfitBoostTimeText = &Label(time, "0s", 64, palette::kInk, true);

  GameObject& bar = Widget(world, "RemaningProfitBoostProgress", card, {0.5f, 1}, {720, 52}, {0, -830});
  Fill(bar, palette::kTrack, 26).raycastTarget = false;
  GameObject& fill = Stretched(world, "RemaningProfitBoostProgressFill", bar.transform());
  Fill(fill, palette::kBoost, 26).raycastTarget = false;
  Slider& slider = bar.AddComponent<Slider>();
  slider.interactable = false;  // it shows the boost left; the player cannot drag it
  slider.fillRect = fill.GetComponent<RectTransform>();
  slider.SetValueWithoutNotify(0);
  boosts.RemaningProfitBoostProgress = &slider;

  GameObject& cap = Widget(world, "ProfitBoostCapText", card, {0.5f, 1}, {720, 56}, {0, -900});
  StaticLabel(cap, "Up to 8 hours", "最多8小时", 36, palette::kInk);
}

/// The big orange button that asks for two more hours for an advert.
void AddBoostButton(World& world, Transform& card, BoostManager& boosts) {
  GameObject& object = Widget(world, "AddProfitBoostButton", card, {0.5f, 0}, {620, 150}, {0, 130});
  Fill(object, palette::kBoost, 75).shadow = 6;
  Icon(world, "AddProfitBoostButtonIcon", object.transform(), VectorSprite::Play, {0, 0.5f}, 84, {76, 0});
  GameObject& label = Widget(world, "AddProfitBoostButtonText", object.transform(), {0.5f, 0.5f}, {460, 110}, {44, 0});
  // Written by the boost manager in the player's language, so no LocalConstString here.
  Text& text = Label(label, "ADD 2 HOURS", 54, palette::kWhite, true);
  text.outlineWidth = 2;
  text.outlineColor = palette::kBoostEdge;
  // While no video is loaded the button is greyed and the clock says one is on its way.
  GameObject& loading = Widget(world, "AddProfitBoostButtonLoading", object.transform(), {1, 1}, {64, 64}, {-20, -20});
  Fill(loading, palette::kWhite, 0, VectorSprite::Clock).raycastTarget = false;
  Button& button = PressButton(object);
  button.onClick.AddListener([&boosts] { boosts.WatchAdFor3HrsBoost(); });
  object.AddComponent<SetAdSourceOnClick>().ThisButtonShowsAdFor = AdHandler::SourceButton::ProfitBoost;
  object.AddComponent<AdButton>().LoadingIndicator = &loading;
  boosts.AddProfitBoostButton = &button;
  boosts.AddProfitBoostButtonText = &text;
}

}  // namespace

void BuildProfitBoostPanel(World& world, Transform& panels, GameUI& ui) {
  GameObject& managerObject = world.CreateGameObject("BoostManager", nullptr, false);
  BoostManager& boosts = managerObject.AddComponent<BoostManager>();

  GameObject& panel = Panel(world, panels, GameUI::State::ProfitBoostPanel, "Profit Boost", "收益加倍", {900, 1200});
  CloseButton(world, panel, ui);
  Transform& card = CardOf(panel);
  BoostPicture(world, card, boosts);
  GameObject& headline = Widget(world, "ProfitBoostHeadline", card, {0.5f, 1}, {780, 90}, {0, -520});
  StaticLabel(headline, "x2 ticket income", "车票收入翻倍", 60, palette::kIncome, true);
  GameObject& detail = Widget(world, "ProfitBoostDetail", card, {0.5f, 1}, {760, 110}, {0, -610});
  StaticLabel(detail, "Every ticket pays double until the timer runs out.", "计时结束前，每张车票收入翻倍。", 38,
              palette::kInk)
      .wordWrap = true;
  BoostLeft(world, card, boosts);
  AddBoostButton(world, card, boosts);
  managerObject.SetActive(true);
}

namespace {

/// The buttons are finger-sized tiles with the picture on top and the name under it.
constexpr Vector2 kTileSize{176, 190};
constexpr float kTileIcon = 108;

struct BoostTile {
  const char* name;
  VectorSprite picture;
  Colour colour;
  const char* en;
  const char* zh;
  AdHandler::SourceButton source;  ///< Whose advert events a click and its payout send.
  Vector2 anchor;  ///< On the canvas; the tile sits inside the world's edge there.
  /// Real seconds hidden, then shown, each drawn anew every time.
  float minInactive, maxInactive, minActive, maxActive;
};

/// The right edge holds the three boosts, the left the golden bus, all in the world's band
/// between the top bar and the bottom bar.
constexpr float kRightEdge = -120;
constexpr float kLeftEdge = 120;

// Double profit comes round most often and stays longest: it pays the most. The others are
// rarer treats.
constexpr BoostTile kProfitTile{"ProfitBoostAdButton", VectorSprite::Boost, {1, 0.6f, 0.12f, 1}, "x2 Profit", "收益x2",
                                AdHandler::SourceButton::ProfitBoost, {1, 0.47f}, 30, 60, 30, 45};
constexpr BoostTile kSpeedTile{"SpeedBoostButton", VectorSprite::SpeedX2, {0.24f, 0.6f, 0.96f, 1}, "x2 Speed", "速度x2",
                               AdHandler::SourceButton::SpeedBoost, {1, 0.36f}, 45, 90, 20, 30};
constexpr BoostTile kRushTile{"RushHourButton", VectorSprite::RushHour, {0.93f, 0.34f, 0.46f, 1}, "Rush Hour", "高峰期",
                              AdHandler::SourceButton::RushHour, {1, 0.25f}, 60, 120, 20, 30};
// The golden bus has no advert events of its own.
constexpr BoostTile kGoldenTile{"GoldenBusButton", VectorSprite::GoldenBus, {0.98f, 0.76f, 0.16f, 1}, "Golden Bus",
                                "黄金巴士", AdHandler::SourceButton::Nothing, {0, 0.36f}, 60, 120, 20, 30};

struct Tile {
  GameObject* slot;
  GameObject* button;
  Button* press;
  RandomlyRepeatActivate* activator;
};

/// The tile `entry` in a slot of its own that stays on, whose activator shows the tile now and
/// then. The tile wakes with the screen, behind the loading screen, and the activator hides it
/// on its first frame: a first showing in the middle of play would cost a wake-up then.
Tile BuildTile(World& world, Transform& canvas, const BoostTile& entry) {
  const std::string name = entry.name;
  const float edge = entry.anchor.x > 0.5f ? kRightEdge : kLeftEdge;
  GameObject& slot = Widget(world, name + "Slot", canvas, entry.anchor, kTileSize, {edge, 0});
  GameObject& tile = Stretched(world, name, slot.transform());
  Fill(tile, entry.colour, 44).shadow = 8;
  Icon(world, name + "Icon", tile.transform(), entry.picture, {0.5f, 1}, kTileIcon, {0, -68});
  GameObject& label = Widget(world, name + "Label", tile.transform(), {0.5f, 0}, {172, 50}, {0, 32});
  Text& text = StaticLabel(label, entry.en, entry.zh, 36, palette::kWhite, true);
  text.outlineWidth = 2;
  text.outlineColor = palette::kInk;
  // The play mark: each of these is paid by watching an advert.
  GameObject& mark = Widget(world, name + "AdMark", tile.transform(), {1, 1}, {56, 56}, {-6, -6});
  Fill(mark, palette::kWhite, 32).shadow = 3;
  Icon(world, name + "AdMarkIcon", mark.transform(), VectorSprite::Play, {0.5f, 0.5f}, 34).color = entry.colour;
  Button& press = PressButton(tile);
  tile.AddComponent<SetAdSourceOnClick>().ThisButtonShowsAdFor = entry.source;
  // Greyed while no video is loaded.
  tile.AddComponent<AdButton>();
  SineWaveScale& pulse = tile.AddComponent<SineWaveScale>();
  pulse.Z = false;
  pulse.speed = 5;
  pulse.scaleFactor = 0.05f;

  RandomlyRepeatActivate& activator = slot.AddComponent<RandomlyRepeatActivate>();
  activator.targetObj = &tile;
  activator.minInactiveDuration = entry.minInactive;
  activator.maxInactiveDuration = entry.maxInactive;
  activator.minActiveDuration = entry.minActive;
  activator.maxActiveDuration = entry.maxActive;
  return {&slot, &tile, &press, &activator};
}

/// Shown in the speed button's place while the boost runs: the seconds left. Wider than the
/// tile, it lines up with the tile's outer side and reaches into the town, keeping the tiles'
/// margin from the screen's edge.
void SpeedBoostInfo(World& world, Transform& slot, GameUI& ui) {
  constexpr Vector2 kInfoSize{240, 120};
  GameObject& info = Widget(world, "SpeedBoostInfo", slot, {1, 0.5f}, kInfoSize, {-kInfoSize.x / 2, 0});
  Fill(info, kSpeedTile.colour, 60).shadow = 8;
  Icon(world, "SpeedBoostInfoIcon", info.transform(), VectorSprite::SpeedX2, {0, 0.5f}, 84, {56, 0});
  GameObject& time = Widget(world, "SpeedBoostRemainingText", info.transform(), {1, 0.5f}, {140, 90}, {-78, 0});
  Text& text = Label(time, "", 52, palette::kWhite, true);
  text.outlineWidth = 2;
  text.outlineColor = palette::kInk;
  ui.SpeedBoostInfo = &info;
  ui.SpeedBoostRemainingText = &text;
  info.SetActive(false);
}

}  // namespace

void BuildBoostButtons(World& world, Transform& canvas, MainScreen& screen) {
  GameUI& ui = *screen.ui;
  Tile profit = BuildTile(world, canvas, kProfitTile);
  profit.press->onClick.AddListener([&ui] { ui.ProfitBoostClick(); });

  Tile speed = BuildTile(world, canvas, kSpeedTile);
  speed.press->onClick.AddListener([&ui] { ui.SpeedBoostClick(); });
  ui.SpeedBoostButton = speed.button;
  SpeedBoostInfo(world, speed.slot->transform(), ui);
  screen.speedBoostActivator = speed.activator;

  Tile rush = BuildTile(world, canvas, kRushTile);
  rush.press->onClick.AddListener([&ui] { ui.RushHourClick(); });
  screen.rushHourActivator = rush.activator;

  Tile golden = BuildTile(world, canvas, kGoldenTile);
  RandomlyRepeatActivate& goldenActivator = *golden.activator;
  // Clicked away, it stays away for a whole hidden spell before it may come back.
  golden.press->onClick.AddListener([&ui, &goldenActivator] {
    ui.GoldenBusClick();
    goldenActivator.ResetTimer();
  });
  ui.GoldenBusButton = golden.button;
}

}  // namespace screen
}  // namespace omnibus
