#pragma once
// Every clip the game plays, synthesised once per process on first use (no sound files ship).

#include "platform/audio/AudioClip.h"

#include <array>

namespace omnibus {

struct SoundBank {
  AudioClip DialogPopUp;
  AudioClip DialogClose;
  AudioClip ButtonClick;
  AudioClip LevelUp;
  AudioClip Coins;
  AudioClip Unlock;
  AudioClip Build;
  /// Two-tone bus horns, one drawn per honk.
  std::array<AudioClip, 3> Horns;
  /// The background music: a few bars that loop seamlessly.
  AudioClip Music;
  /// Wall-clock milliseconds the synthesis took.
  double synthesisMilliseconds = 0;

  /// Synthesises on the first call; the clips live until the process ends.
  static const SoundBank& Get();
};

}  // namespace omnibus
