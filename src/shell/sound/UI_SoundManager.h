#pragma once
// The scene's sound player: interface and world sounds by name, and the player's music and
// sound-effect settings put on the mixer when it is created (before the scene's music can start)
// and again on its first frame. It also plays the station's
// sounds (Coins, Horn) for the simulation and the purchase, upgrade and level-up sounds for the
// progression while it is the instance.

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Behaviour.h"
#include "progression/hooks/ProgressionHooks.h"
#include "shell/sound/UISound.h"
#include "simulation/hooks/SimulationHooks.h"

#include <vector>

namespace omnibus {

/// The first live object is `instance`; a later one destroys its object.
class UI_SoundManager : public Behaviour, public StationSoundPlayer, public ProgressionSoundPlayer {
 public:
  static inline UI_SoundManager* instance = nullptr;

  AudioMixer* mixer = &AudioMixer::main();
  /// Played on `audioSource`; not owned.
  const AudioClip* DialogPopUp = nullptr;
  const AudioClip* DialogClose = nullptr;
  const AudioClip* ButtonClick = nullptr;
  /// Sources with their own clip and pitch, on the SFX group; not owned. Configure them before
  /// the manager's object is activated.
  AudioSource* LevelUp = nullptr;
  AudioSource* Coins = nullptr;
  AudioSource* Unlock = nullptr;
  AudioSource* Build = nullptr;
  AudioSource* Horn = nullptr;
  /// The horn variants, one drawn per honk. [Limit: not empty when Horn is played]
  std::vector<const AudioClip*> HornSounds;
  /// Added to its own object when created, in LevelUp's group, never playing on its own.
  AudioSource* audioSource = nullptr;
  UISound sound = UISound::DialogPopUp;

  /// Plays `sound` (see UISound); a value outside DialogPopUp..Horn plays nothing.
  void PlaySound(UISound sound);
  /// The station's Coins and Horn.
  void PlaySound(StationSound sound) override;
  /// The button click, level-up, unlock and build sounds.
  void PlaySound(ProgressionSound sound) override;

  /// Puts the saved settings on the mixer and the haptics. Build the persistence singleton (which
  /// loads the game) before the manager's object.
  void Awake() override;
  /// Puts them on again, so a load after the manager was made still decides.
  void Start() override;
  void OnDestroy() override;

 private:
  void ApplySettings();
};

}  // namespace omnibus
