/*
 * Binds one button to one flag of the live game settings, chosen by `effect`. Start registers the
 * click and brings the mixer or the haptics in line with the saved flag; a click flips the flag
 * and applies the new value. Both end in Redraw, which reads the flag again and updates the image
 * and then the label. The game state has to be available before Start runs.
 */
#include "shell/sound/SettingsButton.h"

#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "shell/sound/Haptics.h"
#include "shell/sound/UI_SoundManager.h"
#include "shell/sound/VolumeLevels.h"
#include "state/persistence/PersistData.h"

#include <stdexcept>

namespace omnibus {

void SettingsButton::Start() {
  button_ = gameObject().GetComponent<Button>();
  if (button_ == nullptr) {
    throw std::logic_error("SettingsButton on '" + gameObject().name + "' needs a Button on the same object");
  }
  clickToken_ = button_->onClick.AddListener([this] { changeSettingToOpposite(); });
  const GameSettingModel& settings = PersistData::LiveGameData().GameSettings;
  // Applies just the flag this toggle stands for; the other two are not touched.
  switch (effect) {
    case Music: VolumeLevels::Apply(*mixer, AudioMixerGroup::Music, settings.Music); break;
    case SFX: VolumeLevels::Apply(*mixer, AudioMixerGroup::SFX, settings.SoundFx); break;
    case HapticFeedback: Haptics::SetHapticsActive(settings.HapticFeedBack); break;
  }
  Redraw();
}

void SettingsButton::OnDestroy() {
  // The listener captures `this` and has to go before the object does. A null button_ means that
  // none was added.
  if (button_ != nullptr) button_->onClick.RemoveListener(clickToken_);
}

void SettingsButton::changeSettingToOpposite() {
  if (UI_SoundManager::instance != nullptr) UI_SoundManager::instance->PlaySound(UISound::ButtonClick);
  // A reference into the live state, so the assignments below change the game's own settings;
  // nothing in this method saves them.
  GameSettingModel& settings = PersistData::LiveGameData().GameSettings;
  switch (effect) {
    case Music:
      Log::Info("Music setting is opposite now");
      // The flag still holds the old value here, so its negation is the new state: with Music on,
      // Apply gets false and the flag then becomes false. With the two lines swapped, the mixer
      // would get the old state.
      VolumeLevels::Apply(*mixer, AudioMixerGroup::Music, !settings.Music);
      settings.Music = !settings.Music;
      break;
    case SFX:
      Log::Info("SFX setting is opposite now");
      VolumeLevels::Apply(*mixer, AudioMixerGroup::SFX, !settings.SoundFx);
      settings.SoundFx = !settings.SoundFx;
      break;
    case HapticFeedback:
      Log::Info("Haptic setting is opposite now");
      // Here the flag is flipped first, so it is passed on without a negation.
      settings.HapticFeedBack = !settings.HapticFeedBack;
      Haptics::SetHapticsActive(settings.HapticFeedBack);
      break;
  }
  Redraw();
}

void SettingsButton::Redraw() {
  Image* image = gameObject().GetComponent<Image>();
  if (image == nullptr) {
    throw std::logic_error("SettingsButton on '" + gameObject().name + "' needs an Image on the same object");
  }
  const GameSettingModel& settings = PersistData::LiveGameData().GameSettings;
  // HapticFeedback is the last arm, taken when `effect` is neither Music nor SFX.
  const bool flag = effect == Music ? settings.Music : effect == SFX ? settings.SoundFx : settings.HapticFeedBack;
  if (AppearanceStyle == ColorChange) {
    image->color = flag ? onColor : offColor;
  } else {
    image->sprite = flag ? onSprite : offSprite;
  }
  // The label follows what the image shows, as the player sees it.
  const bool on = AppearanceStyle == ColorChange ? image->color == onColor : image->sprite == onSprite;
  // The image is already up to date at this point, so a toggle without a label is finished.
  if (onOffText == nullptr) return;
  const std::string language = PlayerPrefs::GetString("Language");
  if (language == "en") {
    onOffText->text = on ? "ON" : "OFF";
  } else if (language == "zh") {
    onOffText->text = on ? "开" : "关";
  }
}

}  // namespace omnibus
