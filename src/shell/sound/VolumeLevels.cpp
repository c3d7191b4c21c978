/*
 * Converts between decibel levels, slider positions and saved preferences, and sets a group's
 * mixer parameter. Loading, saving and both slider conversions pass through Snap, so they agree on
 * the same steps.
 */
#include "shell/sound/VolumeLevels.h"

#include "platform/prefs/PlayerPrefs.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace omnibus {
namespace {

const char* KeyOf(AudioMixerGroup group) {
  switch (group) {
    case AudioMixerGroup::Music: return VolumeLevels::kMusicKey;
    case AudioMixerGroup::SFX: return VolumeLevels::kSfxKey;
    case AudioMixerGroup::None: break;
  }
  throw std::invalid_argument("VolumeLevels: only the Music and SFX groups have a level");
}

const char* ParameterOf(AudioMixerGroup group) { return group == AudioMixerGroup::Music ? "VolMusic" : "VolSFX"; }

}  // namespace

float VolumeLevels::Snap(float decibels) {
  if (std::isnan(decibels)) return 0;
  // For example, -7 dB divides to about -2.33, rounds to -2 and gives -6 dB; -50 dB is first
  // clamped to -30.
  const float step = std::round(std::clamp(decibels, kFloorDb, 0.0f) / kStepDb);
  // -0 would be written to the preferences as "-0".
  return step == 0 ? 0.0f : step * kStepDb;
}

// For example, -6 dB gives (-6 + 30) / 30 = 0.8.
float VolumeLevels::SliderValue(float decibels) { return (Snap(decibels) - kFloorDb) / -kFloorDb; }

float VolumeLevels::DecibelsAt(float sliderValue) {
  if (std::isnan(sliderValue)) return 0;
  // For example, 0.77 gives -30 + 23.1 = -6.9, which snaps to -6 dB.
  return Snap(kFloorDb + std::clamp(sliderValue, 0.0f, 1.0f) * -kFloorDb);
}

float VolumeLevels::Saved(AudioMixerGroup group) { return Snap(PlayerPrefs::GetFloat(KeyOf(group), 0)); }

void VolumeLevels::Save(AudioMixerGroup group, float decibels) { PlayerPrefs::SetFloat(KeyOf(group), Snap(decibels)); }

void VolumeLevels::Apply(AudioMixer& mixer, AudioMixerGroup group, bool on) {
  // Read even while off, so a group without a key throws here before ParameterOf could treat it as
  // SFX.
  const float level = Saved(group);
  mixer.SetFloat(ParameterOf(group), on ? level : AudioMixer::kOffDb);
}

}  // namespace omnibus
