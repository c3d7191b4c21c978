/*
 * Awake finds the button and adds a separate AudioSource, Start subscribes to the click, and a
 * click loads the current clip into that source and plays it.
 */
#include "shell/sound/SoundOnClick.h"

#include "platform/random/Random.h"

#include <stdexcept>

namespace omnibus {

void SoundOnClick::Awake() {
  _button = gameObject().GetComponent<Button>();
  if (_button == nullptr) {
    throw std::logic_error("SoundOnClick on '" + gameObject().name + "' needs a Button on the same object");
  }
  _source = &gameObject().AddComponent<AudioSource>();
}

void SoundOnClick::Start() {
  clickToken_ = _button->onClick.AddListener([this] { PlaySound(); });
}

void SoundOnClick::OnDestroy() {
  if (clickToken_ != 0) _button->onClick.RemoveListener(clickToken_);
}

void SoundOnClick::PlaySound() {
  _source->clip = clip;
  // With the default factor of 0.2 the pitch falls between 0.8 and 1.2.
  if (RandomPitch) _source->pitch = Random::Range(1 - PitchRandomFactor, 1 + PitchRandomFactor);
  _source->Play();
}

}  // namespace omnibus
