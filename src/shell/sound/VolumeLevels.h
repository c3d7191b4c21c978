#pragma once
// How loud the player wants the music and the sound effects when their toggles are on. The
// sliders move in steps of 3 dB, which the ear hears as even steps (each about seven tenths of
// the amplitude of the one above), from full level (0 dB) down to a quiet floor of -30 dB that
// is still heard; silence is the toggle's job. The levels are preferences of this machine, not
// part of the game state, so a save carried elsewhere keeps that machine's loudness.

#include "platform/audio/AudioMixer.h"

namespace omnibus {

struct VolumeLevels {
  static constexpr float kStepDb = 3;    ///< One slider step. Decibels.
  static constexpr int kSteps = 10;      ///< Steps from the floor up to full level.
  static constexpr float kFloorDb = -kStepDb * kSteps;  ///< The quietest level. Decibels.
  /// Preference keys, float decibels; absent means full level (0 dB).
  static constexpr const char* kMusicKey = "MusicVolumeDb";
  static constexpr const char* kSfxKey = "SfxVolumeDb";

  /// The saved level of the Music or SFX group: a step from kFloorDb to 0; the nearest step
  /// for a hand-edited value between steps or beyond them, 0 when none is saved or it is NaN.
  static float Saved(AudioMixerGroup group);
  /// Saves the nearest step to `decibels` for the Music or SFX group.
  static void Save(AudioMixerGroup group, float decibels);
  /// Puts the group's mixer parameter ("VolMusic", "VolSFX") to its saved level while `on`,
  /// and to AudioMixer::kOffDb (silent) while off.
  static void Apply(AudioMixer& mixer, AudioMixerGroup group, bool on);

  /// The nearest step to `decibels`, within kFloorDb … 0. NaN reads as 0.
  static float Snap(float decibels);
  /// A slider position, 0 (the floor) … 1 (full), and the step it stands for.
  static float SliderValue(float decibels);
  static float DecibelsAt(float sliderValue);
};

}  // namespace omnibus
