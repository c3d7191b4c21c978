/*
 * Creates the objects that play a city's sounds. Each call makes a fresh sound manager wired to
 * clips in the shared SoundBank, while the vibration and music objects are made only if their
 * static instance is still null, so building another city adds no second copy. Objects that need
 * wiring first are created inactive and switched on last.
 */
#include "scenes/CitySound.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "shell/sound/GameMusic.h"
#include "shell/sound/SoundBank.h"
#include "shell/sound/UI_SoundManager.h"
#include "shell/sound/VibrationManager.h"

namespace omnibus {
namespace {

constexpr float kMusicVolume = 0.55f;  ///< Under the interface sounds, which carry the game's news.

// The source keeps a pointer to the clip, so the clip must outlive it; callers pass clips held by
// the sound bank.
AudioSource& EffectSource(World& world, GameObject& manager, const char* name, const AudioClip& clip) {
  GameObject& object = world.CreateGameObject(name, &manager.transform());
  AudioSource& source = object.AddComponent<AudioSource>();
  source.clip = &clip;
  source.group = AudioMixerGroup::SFX;
  return source;
}

}  // namespace

void BuildSoundObjects(World& world) {
  const SoundBank& bank = SoundBank::Get();

  // Configured while inactive, so the manager's Awake sees its sources.
  GameObject& object = world.CreateGameObject("UI_SoundManager", nullptr, false);
  UI_SoundManager& manager = object.AddComponent<UI_SoundManager>();
  manager.DialogPopUp = &bank.DialogPopUp;
  manager.DialogClose = &bank.DialogClose;
  manager.ButtonClick = &bank.ButtonClick;
  manager.LevelUp = &EffectSource(world, object, "LevelUp", bank.LevelUp);
  manager.Coins = &EffectSource(world, object, "Coins", bank.Coins);
  manager.Unlock = &EffectSource(world, object, "Unlock", bank.Unlock);
  manager.Build = &EffectSource(world, object, "Build", bank.Build);
  manager.Horn = &EffectSource(world, object, "Horn", bank.Horns[0]);
  // Iterates by reference, so the stored addresses are those of the bank's own clips; the first
  // horn is in this list too.
  for (const AudioClip& horn : bank.Horns) manager.HornSounds.push_back(&horn);
  object.SetActive(true);

  if (VibrationManager::instance == nullptr) {
    world.CreateGameObject("VibrationManager").AddComponent<VibrationManager>();
  }
  if (GameMusic::instance == nullptr) {
    // Inactive until clip, loop and volume are set, because playOnAwake acts when the object
    // wakes.
    GameObject& music = world.CreateGameObject("GameMusic", nullptr, false);
    music.AddComponent<GameMusic>();
    AudioSource& source = music.AddComponent<AudioSource>();
    source.clip = &bank.Music;
    source.group = AudioMixerGroup::Music;
    source.loop = true;
    source.volume = kMusicVolume;
    source.playOnAwake = true;
    music.SetActive(true);
  }
}

}  // namespace omnibus
