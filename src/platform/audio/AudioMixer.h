#pragma once
// The mixer every source plays through: a Music and an SFX group, each with an exposed volume in
// decibels. There is one for the whole process, so the player's settings outlive scene loads.

#include <string_view>

namespace omnibus {

/// Where a source's sound goes. None bypasses the group volumes.
enum class AudioMixerGroup { None, Music, SFX };

class AudioMixer {
 public:
  /// At or below this a group is silent. Decibels.
  static constexpr float kOffDb = -80;

  /// The process's mixer; both groups start at 0 dB.
  static AudioMixer& main();

  /// Sets an exposed parameter: "VolMusic" or "VolSFX", in decibels (0 on, -80 off). Applies at
  /// once to everything playing in that group and writes a line to the audio log. False (and
  /// nothing changes) for any other name.
  bool SetFloat(std::string_view name, float decibels);
  /// Reads an exposed parameter into `decibels`; false, leaving it alone, for an unknown name.
  bool GetFloat(std::string_view name, float* decibels) const;

  /// The group's volume in decibels; 0 for None.
  float GroupDecibels(AudioMixerGroup group) const;
  /// The group's volume as a linear gain, 10^(dB/20), and 0 at or below kOffDb; 1 for None.
  float GroupGain(AudioMixerGroup group) const;

 private:
  AudioMixer() = default;
  float musicDb_ = 0;
  float sfxDb_ = 0;
};

/// "Music", "SFX" or "None", as the audio log writes it.
const char* GroupName(AudioMixerGroup group);

}  // namespace omnibus
