#pragma once
// The loudness slider of music or of sound effects on the settings panel. It snaps to the
// steps of VolumeLevels, saves each new step, puts it on the mixer at once while the group's
// toggle is on, and plays the button click so the player hears the new level.
// Needs a Slider on its own object and the game state (PersistData).

#include "platform/audio/AudioMixer.h"
#include "platform/core/Behaviour.h"

namespace omnibus {

class Slider;

class VolumeSlider : public Behaviour {
 public:
  AudioMixer* mixer = &AudioMixer::main();
  /// Music or SFX. [Limit: not None]
  AudioMixerGroup group = AudioMixerGroup::Music;

  /// Shows the saved level and listens to the Slider.
  void Start() override;
  void OnDestroy() override;

  /// What a move of the slider to `value` (0 … 1) does.
  void Moved(float value);

 private:
  Slider* slider_ = nullptr;
};

}  // namespace omnibus
