/*
 * Routes haptic requests to the Haptics facility. Awake makes the first manager the shared
 * instance, keeps its object across scene loads and registers it with the simulation and
 * progression hooks. OnDestroy undoes that registration.
 */
#include "shell/sound/VibrationManager.h"

#include "platform/scene/SceneManager.h"
#include "shell/sound/Haptics.h"

namespace omnibus {

void VibrationManager::Awake() {
  Haptics::Initialize();
  // A destroyed instance that has not yet cleared the pointer counts as none.
  if (instance == nullptr || instance->IsDestroyed()) {
    instance = this;
    DontDestroyOnLoad(gameObject());
    SimulationHooks::haptics = this;
    ProgressionHooks::haptics = this;
  } else {
    Destroy(gameObject());
  }
}

void VibrationManager::OnDisable() {}

void VibrationManager::TriggerDefault() { Haptics::DeviceVibrate(); }
void VibrationManager::TriggerVibrate() { Haptics::Vibrate(); }
void VibrationManager::TriggerSelection() { Haptics::Play(HapticPulse::Selection); }
void VibrationManager::TriggerSuccess() { Haptics::Play(HapticPulse::Success); }
void VibrationManager::TriggerWarning() { Haptics::Play(HapticPulse::Warning); }
void VibrationManager::TriggerFailure() { Haptics::Play(HapticPulse::Failure); }
void VibrationManager::TriggerLightImpact() { Haptics::Play(HapticPulse::LightImpact); }
void VibrationManager::TriggerMediumImpact() { Haptics::Play(HapticPulse::MediumImpact); }
void VibrationManager::TriggerHeavyImpact() { Haptics::Play(HapticPulse::HeavyImpact); }

// The hook calls go through the virtual Trigger methods, so a subclass that overrides one of those
// changes the matching hook pulse too.
void VibrationManager::LightImpact() { TriggerLightImpact(); }
void VibrationManager::Selection() { TriggerSelection(); }
void VibrationManager::Success() { TriggerSuccess(); }

void VibrationManager::OnDestroy() {
  // A refused duplicate leaves the live instance and its hooks alone.
  if (instance != this) return;
  instance = nullptr;
  if (SimulationHooks::haptics == this) SimulationHooks::haptics = nullptr;
  if (ProgressionHooks::haptics == this) ProgressionHooks::haptics = nullptr;
}

}  // namespace omnibus
