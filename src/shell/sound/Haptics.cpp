/*
 * Writes haptic requests to the log as text lines. One process-wide flag, on at first, gates Play
 * and Vibrate, while DeviceVibrate logs regardless of it.
 */
#include "shell/sound/Haptics.h"

#include "platform/log/Log.h"

namespace omnibus {
namespace {

bool active = true;

const char* PulseName(HapticPulse kind) {
  switch (kind) {
    case HapticPulse::Selection: return "haptic Selection";
    case HapticPulse::Success: return "haptic Success";
    case HapticPulse::Warning: return "haptic Warning";
    case HapticPulse::Failure: return "haptic Failure";
    case HapticPulse::LightImpact: return "haptic LightImpact";
    case HapticPulse::MediumImpact: return "haptic MediumImpact";
    case HapticPulse::HeavyImpact: return "haptic HeavyImpact";
  }
  // Reached only by a value outside the enumerators, as each of those returns above.
  return "haptic";
}

}  // namespace

// Empty because the flag has its starting value already and logging needs no setup here.
void Haptics::Initialize() {}

void Haptics::SetHapticsActive(bool value) { active = value; }

bool Haptics::hapticsActive() { return active; }

void Haptics::Play(HapticPulse kind) {
  if (active) Log::Info(PulseName(kind));
}

void Haptics::Vibrate() {
  if (active) Log::Info("haptic Vibrate");
}

void Haptics::DeviceVibrate() { Log::Info("device Vibrate"); }

}  // namespace omnibus
