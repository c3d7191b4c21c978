// The dialog panels of the main screen: each a dimmed backdrop over the whole screen that keeps
// the pointer from the world, and a card that pops in on it. A panel with a ✕ also closes with
// the back key and with a click on its backdrop.

#include "platform/tween/Tween.h"
#include "rewards/buttons/RewardButton.h"
#include "shell/sound/UI_SoundManager.h"
#include "shell/sound/VibrationManager.h"
#include "scenes/MainScreen.h"
#include "scenes/MainScreenParts.h"
#include "shell/main/GameUI.h"
#include "platform/ui/Slider.h"
#include "shell/settings/NotationButton.h"
#include "shell/sound/SettingsButton.h"
#include "shell/sound/VolumeSlider.h"
#include "shell/widgets/BackKeyClick.h"

#include <array>
#include <string>
#include <utility>

namespace omnibus {
namespace screen {

namespace {

GameObject& BackdropOf(GameObject& panel) { return panel.transform().GetChild(0).gameObject(); }

}  // namespace

void PopIn::OnEnable() {
  Tween::Cancel(gameObject());
  transform().localScale = {1, 1, 1};
  Tween::PunchScale(gameObject(), punch, seconds);
}

namespace {

/// The panel, its backdrop and its card, switched off; the title on top of the card. The card is
/// the backdrop's sibling, not its child, so a press on the card never counts as one on the
/// backdrop.
GameObject& NamedPanel(World& world, Transform& panels, const std::string& name, const std::string& en,
                       const std::string& zh, Vector2 cardSize) {
  GameObject& panel = Stretched(world, name, panels);
  Fill(Stretched(world, name + "Backdrop", panel.transform()), palette::kDim, 0);
  GameObject& card = Widget(world, name + "Card", panel.transform(), {0.5f, 0.5f}, cardSize);
  Fill(card, palette::kCard, 48).shadow = 14;
  card.AddComponent<PopIn>();
  GameObject& title = Widget(world, name + "Title", card.transform(), {0.5f, 1}, {cardSize.x - 260, 110}, {0, -96});
  StaticLabel(title, en, zh, 64, palette::kInk, true);
  panel.SetActive(false);
  return panel;
}

}  // namespace

GameObject& Panel(World& world, Transform& panels, GameUI::State state, const std::string& en, const std::string& zh,
                  Vector2 cardSize) {
  return NamedPanel(world, panels, std::string(GameUI::StateName(state)), en, zh, cardSize);
}

Transform& CardOf(GameObject& panel) { return panel.transform().GetChild(1); }

/// The big round ✕ at the card's top-right corner, which the back key presses too, and the
/// backdrop that closes the panel like it.
void CloseButton(World& world, GameObject& panel, GameUI& ui) {
  GameObject& close = Widget(world, panel.name + "Close", CardOf(panel), {1, 1}, {128, 128}, {-52, -52});
  Fill(close, palette::kWhite, 64, VectorSprite::Close).preserveAspect = true;
  PressButton(close).onClick.AddListener([&ui] { ui.DialogClose(); });
  close.AddComponent<BackKeyClick>();
  BackdropOf(panel).AddComponent<Button>().onClick.AddListener([&ui] { ui.DialogClose(); });
}

GameObject& SubPanel(World& world, Transform& panels, const std::string& name, const std::string& en,
                     const std::string& zh, Vector2 cardSize, GameUI& ui) {
  GameObject& panel = NamedPanel(world, panels, name, en, zh, cardSize);
  GameObject& close = Widget(world, name + "Close", CardOf(panel), {1, 1}, {128, 128}, {-52, -52});
  Fill(close, palette::kWhite, 64, VectorSprite::Close).preserveAspect = true;
  PressButton(close).onClick.AddListener([&ui] { ui.SettingsButtonClicked(); });
  close.AddComponent<BackKeyClick>();
  BackdropOf(panel).AddComponent<Button>().onClick.AddListener([&ui] { ui.SettingsButtonClicked(); });
  return panel;
}

void OpenSubPanel(GameUI& ui, GameObject& panel) {
  if (VibrationManager::instance != nullptr) VibrationManager::instance->TriggerSelection();
  if (UI_SoundManager::instance != nullptr) UI_SoundManager::instance->PlaySound(UISound::DialogPopUp);
  Transform& panels = ui.DialogPanels->transform();
  for (std::size_t i = 0; i < panels.childCount(); ++i) panels.GetChild(i).gameObject().SetActive(false);
  panel.SetActive(true);
}

namespace {

void BuildWelcomeBack(World& world, Transform& panels, GameUI& ui) {
  GameObject& panel = Panel(world, panels, GameUI::State::WelcomeBackPanel, "Welcome back!", "欢迎回来！", {900, 1080});
  Transform& card = CardOf(panel);
  Icon(world, "WelcomeBackCoin", card, VectorSprite::Coin, {0.5f, 1}, 150, {0, -250});
  GameObject& info = Widget(world, "IdleRewardsInfoText", card, {0.5f, 0.5f}, {780, 300}, {0, 20});
  ui.IdleRewardsInfoText = &Label(info, "", 52, palette::kInk, true);
  // Three times the earnings for a video, or the plain amount when none can be shown.
  ui.IdleX3Reward = &AdvertButton(world, "IdleX3Reward", card, {0.5f, 0}, {560, 150}, {0, 320},
                                  AdHandler::SourceButton::WelcomeBack, "x3");

  GameObject& collect = Widget(world, "WelcomeBackCollect", card, {0.5f, 0}, {480, 140}, {0, 130});
  Fill(collect, palette::kIncome, 70).shadow = 6;
  StaticLabel(Stretched(world, "WelcomeBackCollectLabel", collect.transform(), 10), "Collect", "领取", 60,
              palette::kWhite, true);
  Button& button = PressButton(collect);
  button.onClick.AddListener([&ui] { ui.PayOfflineEarnings(); });
  button.onClick.AddListener([&ui] { ui.DialogClose(); });
}

/// The reward of a level-up, paid by Collect. There is no ✕: the reward is collected, not
/// dismissed.
void BuildLevelUp(World& world, Transform& panels, GameUI& ui) {
  GameObject& panel = Panel(world, panels, GameUI::State::LevelUpPanel, "Level Up!", "升级啦！", {900, 1040});
  Transform& card = CardOf(panel);
  Icon(world, "LevelUpStar", card, VectorSprite::Star, {0.5f, 1}, 170, {0, -260});
  GameObject& info = Widget(world, "LevelUpRewardInfoText", card, {0.5f, 1}, {780, 270}, {0, -500});
  Text& message = Label(info, "", 52, palette::kInk, true);
  message.wordWrap = true;
  ui.LevelUpRewardInfoText = &message;
  ui.LevelUpX3RewardButton = &AdvertButton(world, "LevelUpX3RewardButton", card, {0.5f, 0}, {560, 150}, {0, 300},
                                           AdHandler::SourceButton::LevelUp, "x3");
  GameObject& collect = Widget(world, "LevelUpCollect", card, {0.5f, 0}, {480, 140}, {0, 120});
  Fill(collect, palette::kIncome, 70).shadow = 6;
  StaticLabel(Stretched(world, "LevelUpCollectLabel", collect.transform(), 10), "Collect", "领取", 60,
              palette::kWhite, true);
  Button& button = PressButton(collect);
  button.onClick.AddListener([&ui] { ui.PayLevelUpReward(); });
  button.onClick.AddListener([&ui] { ui.DialogClose(); });
}

struct ToggleRow {
  const char* name;
  VectorSprite icon;
  const char* en;
  const char* zh;
  SettingsButton::Effect effect;
  AudioMixerGroup volume;  ///< The group of the row's volume slider; None for a row without one.
};

struct SettingsPage {
  const char* name;
  const char* en;
  const char* zh;
  GameObject& (*build)(World&, Transform&, GameUI&);
};

/// The row of buttons along the card's foot that open the settings' own panels.
void SettingsPages(World& world, Transform& panels, Transform& card, GameUI& ui) {
  static constexpr std::array<SettingsPage, 3> kPages = {{
      {"StatisticsButton", "Statistics", "统计", &BuildStatisticsPanel},
      {"SaveTransferButton", "Save", "存档", &BuildSaveTransferPanel},
      {"CreditsButton", "Credits", "鸣谢", &BuildCreditsPanel},
  }};
  for (std::size_t i = 0; i < kPages.size(); ++i) {
    const SettingsPage& page = kPages[i];
    GameObject& target = page.build(world, panels, ui);
    GameObject& button = Widget(world, page.name, card, {0.5f, 0}, {250, 120},
                                {-270 + 270 * static_cast<float>(i), 110});
    Fill(button, palette::kLevel, 60).shadow = 6;
    StaticLabel(Stretched(world, std::string(page.name) + "Label", button.transform(), 8), page.en, page.zh, 44,
                palette::kWhite, true);
    PressButton(button).onClick.AddListener([&ui, &target] { OpenSubPanel(ui, target); });
  }
}

/// A volume slider "<name>VolumeSlider": a track with its fill and a round handle, in a strip as
/// tall as a touch target so that a press just off the thin track still moves it.
void VolumeSliderOf(World& world, const std::string& name, Transform& row, AudioMixerGroup group, Vector2 size,
                    Vector2 position) {
  GameObject& strip = Widget(world, name + "VolumeSlider", row, {0, 0.5f}, size, position);
  Fill(strip, {1, 1, 1, 0}, 0);  // catches the pointer, draws nothing
  GameObject& track = Widget(world, name + "VolumeTrack", strip.transform(), {0.5f, 0.5f}, {size.x, 24});
  Fill(track, palette::kTrack, 12).raycastTarget = false;
  GameObject& fill = Stretched(world, name + "VolumeFill", track.transform());
  Fill(fill, palette::kLevel, 12).raycastTarget = false;
  GameObject& handle = Widget(world, name + "VolumeHandle", strip.transform(), {0, 0.5f}, {68, 68});
  Image& knob = Fill(handle, palette::kWhite, 34);
  knob.shadow = 5;
  knob.raycastTarget = false;
  Slider& slider = strip.AddComponent<Slider>();
  slider.fillRect = fill.GetComponent<RectTransform>();
  slider.handleRect = handle.GetComponent<RectTransform>();
  strip.AddComponent<VolumeSlider>().group = group;
}

/// Music and sound effects: the name above the volume slider, the toggle beside both; haptics:
/// the name and the toggle; then the notation of amounts. The pages sit along the card's foot.
void BuildSettings(World& world, Transform& panels, GameUI& ui) {
  GameObject& panel = Panel(world, panels, GameUI::State::SettingsPanel, "Settings", "设置", {900, 1240});
  CloseButton(world, panel, ui);
  Transform& card = CardOf(panel);
  static constexpr std::array<ToggleRow, 3> kToggles = {{
      {"Music", VectorSprite::Music, "Music", "音乐", SettingsButton::Music, AudioMixerGroup::Music},
      {"Sfx", VectorSprite::Sound, "Sound effects", "音效", SettingsButton::SFX, AudioMixerGroup::SFX},
      {"Haptic", VectorSprite::Haptic, "Haptics", "震动", SettingsButton::HapticFeedback, AudioMixerGroup::None},
  }};
  float top = -190;  // the next row's top edge, from the card's top
  for (const ToggleRow& entry : kToggles) {
    const std::string name = entry.name;
    const bool slider = entry.volume != AudioMixerGroup::None;
    const float height = slider ? 200 : 140;
    GameObject& row = Widget(world, name + "Row", card, {0.5f, 1}, {780, height}, {0, top - height / 2});
    top -= height + 20;
    Icon(world, name + "Icon", row.transform(), entry.icon, {0, 0.5f}, 96, {60, 0}).color = palette::kInk;
    GameObject& label = Widget(world, name + "Label", row.transform(), {0, 0.5f}, {360, 70}, {310, slider ? 48.0f : 0.0f});
    StaticLabel(label, entry.en, entry.zh, 48, palette::kInk, true).align = TextAlign::Left;
    if (slider) VolumeSliderOf(world, name, row.transform(), entry.volume, {370, 96}, {315, -46});

    GameObject& toggle = Widget(world, name + "Toggle", row.transform(), {1, 0.5f}, {210, 110}, {-110, 0});
    Fill(toggle, palette::kToggleOn, 55).shadow = 4;
    PressButton(toggle);
    GameObject& state = Stretched(world, name + "ToggleText", toggle.transform(), 8);
    Text& onOff = Label(state, "ON", 48, palette::kWhite, true);
    SettingsButton& setting = toggle.AddComponent<SettingsButton>();
    setting.AppearanceStyle = SettingsButton::ColorChange;
    setting.onColor = palette::kToggleOn;
    setting.offColor = palette::kToggleOff;
    setting.onOffText = &onOff;
    setting.effect = entry.effect;
  }

  GameObject& row = Widget(world, "NotationRow", card, {0.5f, 1}, {780, 170}, {0, top - 85});
  Icon(world, "NotationIcon", row.transform(), VectorSprite::Coin, {0, 0.5f}, 96, {60, 0});
  GameObject& label = Widget(world, "NotationLabel", row.transform(), {0, 0.5f}, {300, 70}, {280, 0});
  StaticLabel(label, "Numbers", "数字格式", 48, palette::kInk, true).align = TextAlign::Left;
  GameObject& choice = Widget(world, "NotationButton", row.transform(), {1, 0.5f}, {330, 150}, {-165, 0});
  Fill(choice, palette::kLevel, 40).shadow = 4;
  PressButton(choice);
  GameObject& choiceText = Stretched(world, "NotationButtonText", choice.transform(), 8);
  choice.AddComponent<NotationButton>().label = &Label(choiceText, "", 40, palette::kWhite, true);

  SettingsPages(world, panels, card, ui);
}

}  // namespace

void BuildDialogPanels(World& world, Transform& canvas, MainScreen& screen) {
  GameUI& ui = *screen.ui;
  GameObject& panels = Stretched(world, "DialogPanels", canvas);
  ui.DialogPanels = &panels;
  BuildWelcomeBack(world, panels.transform(), ui);
  BuildSettings(world, panels.transform(), ui);
  BuildLevelUp(world, panels.transform(), ui);
  BuildPadPanels(world, panels.transform(), screen);
  BuildQuestsPanel(world, panels.transform(), screen);
  BuildMapPanel(world, panels.transform(), ui);
  BuildTimeTravelPanel(world, panels.transform(), screen);
  BuildFreeRewardPanel(world, panels.transform(), screen);
  BuildAirdropPanel(world, panels.transform(), ui);
  BuildProfitBoostPanel(world, panels.transform(), ui);
  BuildDailyRewardPanel(world, panels.transform(), screen);
}

}  // namespace screen
}  // namespace omnibus
