#pragma once
// The haptics facility. This platform has no vibration motor, so each pulse is a line of the
// platform log ("haptic selection", "vibrate"); a script or test reads them there.

namespace omnibus {

enum class HapticPulse { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact };

struct Haptics {
  /// Readies the facility; harmless to call again.
  static void Initialize();
  /// While off, Play and Vibrate do nothing. [Default: on]
  static void SetHapticsActive(bool active);
  static bool hapticsActive();
  /// One pulse of `kind`, never falling back to plain vibration.
  static void Play(HapticPulse kind);
  /// The facility's plain vibration.
  static void Vibrate();
  /// The device's own plain vibration, which the facility's switch does not govern.
  static void DeviceVibrate();
};

}  // namespace omnibus
