/*
 * Turns sound requests from the interface, the simulation and the progression into playback on
 * audio sources. The station and progression overloads of PlaySound translate their own enums to
 * UISound and hand over to the main one. Awake claims the shared instance and both hook pointers
 * and applies the saved settings; OnDestroy gives back what it still holds.
 */
#include "shell/sound/UI_SoundManager.h"

#include "platform/random/Random.h"
#include "shell/sound/Haptics.h"
#include "shell/sound/VolumeLevels.h"
#include "state/persistence/PersistData.h"

namespace omnibus {

void UI_SoundManager::PlaySound(UISound value) {
  // The dialog sounds and the button click share this source, so the random pitch left by an
  // earlier click is reset first.
  audioSource->pitch = 1;
  switch (value) {
    case UISound::DialogPopUp:
      audioSource->clip = DialogPopUp;
      audioSource->Play();
      break;
    case UISound::DialogClose:
      audioSource->clip = DialogClose;
      audioSource->Play();
      break;
    case UISound::ButtonClick:
      audioSource->pitch = Random::Range(0.3f, 0.55f);
      audioSource->clip = ButtonClick;
      audioSource->Play();
      break;
    case UISound::LevelUp: LevelUp->Play(); break;
    case UISound::Coins: Coins->Play(); break;
    case UISound::Unlock: Unlock->Play(); break;
    case UISound::Build: Build->Play(); break;
    case UISound::Horn:
      Horn->pitch = Random::Range(0.7f, 1.2f);
      Horn->clip = HornSounds[static_cast<std::size_t>(Random::Range(0, static_cast<int>(HornSounds.size())))];
      Horn->Play();
      break;
  }
}

void UI_SoundManager::PlaySound(StationSound value) {
  // Any station sound other than Coins plays as the horn.
  PlaySound(value == StationSound::Coins ? UISound::Coins : UISound::Horn);
}

void UI_SoundManager::PlaySound(ProgressionSound value) {
  switch (value) {
    case ProgressionSound::ButtonClick: PlaySound(UISound::ButtonClick); break;
    case ProgressionSound::LevelUp: PlaySound(UISound::LevelUp); break;
    case ProgressionSound::Unlock: PlaySound(UISound::Unlock); break;
    case ProgressionSound::Build: PlaySound(UISound::Build); break;
  }
}

void UI_SoundManager::Awake() {
  // An instance already marked destroyed does not count, so a new manager can take over before the
  // old one has cleared the pointer.
  if (instance != nullptr && !instance->IsDestroyed()) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  SimulationHooks::sounds = this;
  ProgressionHooks::sounds = this;
  audioSource = &gameObject().AddComponent<AudioSource>();
  audioSource->group = LevelUp != nullptr ? LevelUp->group : AudioMixerGroup::None;
  audioSource->playOnAwake = false;
  // The music starts as soon as its object is made: a muted player must not hear its first notes.
  ApplySettings();
}

void UI_SoundManager::Start() { ApplySettings(); }

void UI_SoundManager::ApplySettings() {
  const GameSettingModel& settings = PersistData::LiveGameData().GameSettings;
  VolumeLevels::Apply(*mixer, AudioMixerGroup::Music, settings.Music);
  VolumeLevels::Apply(*mixer, AudioMixerGroup::SFX, settings.SoundFx);
  Haptics::SetHapticsActive(settings.HapticFeedBack);
}

void UI_SoundManager::OnDestroy() {
  // A refused duplicate, or a manager already replaced, must not clear the pointers of the current
  // one.
  if (instance != this) return;
  instance = nullptr;
  // The hook is cleared only while it still points here, so a player installed by someone else
  // stays in place.
  if (SimulationHooks::sounds == this) SimulationHooks::sounds = nullptr;
  if (ProgressionHooks::sounds == this) ProgressionHooks::sounds = nullptr;
}

}  // namespace omnibus
