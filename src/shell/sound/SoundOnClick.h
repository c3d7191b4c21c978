#pragma once
// Gives a button its own click sound, on a source outside the mixer groups (so the sound-effects
// setting does not mute it). Needs a Button on its own object.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"

namespace omnibus {

class SoundOnClick : public Behaviour {
 public:
  const AudioClip* clip = nullptr;  ///< Not owned.
  float delay = 0;                  ///< Seconds; not used.
  bool RandomPitch = false;
  /// Pitch drawn in [1 - factor, 1 + factor] when RandomPitch. [Limit: 0 to < 1]
  float PitchRandomFactor = 0.2f;

  /// Plays `clip`; the button's click runs it.
  void PlaySound();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  Button* _button = nullptr;
  AudioSource* _source = nullptr;
  ClickEvent::Token clickToken_ = 0;
};

}  // namespace omnibus
