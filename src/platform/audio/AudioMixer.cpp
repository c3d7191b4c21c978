/*
 * Holds the two group volumes in decibels and turns them into linear gains. SetFloat stores the
 * new value before it calls audio::GroupChanged, so a gain worked out in answer to that call
 * already uses it. GroupGain builds on GroupDecibels and treats None as unity gain.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/audio/AudioBackend.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace omnibus {
namespace {

constexpr std::string_view kVolMusic = "VolMusic";
constexpr std::string_view kVolSfx = "VolSFX";

}  // namespace

AudioMixer& AudioMixer::main() {
  static AudioMixer mixer;
  return mixer;
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
  AudioMixerGroup group;
  if (name == kVolMusic) {
    musicDb_ = decibels;
    group = AudioMixerGroup::Music;
  } else if (name == kVolSfx) {
    sfxDb_ = decibels;
    group = AudioMixerGroup::SFX;
  } else {
    return false;
  }
  audio::GroupChanged(group);
  if (!audio::LogEnabled()) return true;
  char line[96];
  // The name is a view that may lack a terminating null, so its size is passed as the %.*s
  // precision.
  std::snprintf(line, sizeof line, "set %.*s %g", static_cast<int>(name.size()), name.data(), decibels);
  audio::LogLine(line);
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float* decibels) const {
  if (name == kVolMusic) {
    *decibels = musicDb_;
  } else if (name == kVolSfx) {
    *decibels = sfxDb_;
  } else {
    return false;
  }
  return true;
}

float AudioMixer::GroupDecibels(AudioMixerGroup group) const {
  switch (group) {
    case AudioMixerGroup::Music: return musicDb_;
    case AudioMixerGroup::SFX: return sfxDb_;
    case AudioMixerGroup::None: break;
  }
  return 0;
}

float AudioMixer::GroupGain(AudioMixerGroup group) const {
  if (group == AudioMixerGroup::None) return 1;
  const float decibels = GroupDecibels(group);
  // The formula alone would still give 0.0001 at -80 dB, so the cut-off makes it true silence.
  // Above it, -20 dB gives 0.1.
  if (decibels <= kOffDb) return 0;
  return std::pow(10.0f, decibels / 20.0f);
}

const char* GroupName(AudioMixerGroup group) {
  switch (group) {
    case AudioMixerGroup::Music: return "Music";
    case AudioMixerGroup::SFX: return "SFX";
    case AudioMixerGroup::None: break;
  }
  return "None";
}

}  // namespace omnibus
