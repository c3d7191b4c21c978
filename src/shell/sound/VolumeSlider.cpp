/*
 * Ties a Slider to the saved level of one mixer group. Start shows that level and hooks the
 * slider's change callback; a change then runs Moved, which snaps the handle and, for a new step,
 * saves and applies it.
 */
#include "shell/sound/VolumeSlider.h"

#include "platform/ui/Slider.h"
#include "shell/sound/UI_SoundManager.h"
#include "shell/sound/VolumeLevels.h"
#include "state/persistence/PersistData.h"

#include <stdexcept>

namespace omnibus {

void VolumeSlider::Start() {
  slider_ = gameObject().GetComponent<Slider>();
  if (slider_ == nullptr) {
    throw std::logic_error("VolumeSlider on '" + gameObject().name + "' needs a Slider on the same object");
  }
  if (group == AudioMixerGroup::None) {
    throw std::logic_error("VolumeSlider on '" + gameObject().name + "' needs the Music or SFX group");
  }
  // Set without notifying and before the callback is attached, so showing the saved level does not
  // run Moved.
  slider_->SetValueWithoutNotify(VolumeLevels::SliderValue(VolumeLevels::Saved(group)));
  slider_->onValueChanged = [this](float value) { Moved(value); };
}

void VolumeSlider::OnDestroy() {
  // The callback captures this component, so it must not outlive it.
  if (slider_ != nullptr) slider_->onValueChanged = nullptr;
}

void VolumeSlider::Moved(float value) {
  const float level = VolumeLevels::DecibelsAt(value);
  // The handle sits on the step, so a drag within one step changes nothing.
  if (slider_ != nullptr) slider_->SetValueWithoutNotify(VolumeLevels::SliderValue(level));
  // Both sides come out of Snap, so an exact float comparison is enough.
  if (level == VolumeLevels::Saved(group)) return;
  // Save has to come before Apply, which reads the level back from the preferences.
  VolumeLevels::Save(group, level);
  const GameSettingModel& settings = PersistData::LiveGameData().GameSettings;
  VolumeLevels::Apply(*mixer, group, group == AudioMixerGroup::Music ? settings.Music : settings.SoundFx);
  if (UI_SoundManager::instance != nullptr) UI_SoundManager::instance->PlaySound(UISound::ButtonClick);
}

}  // namespace omnibus
