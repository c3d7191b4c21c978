#pragma once
// The haptic pulses of the game, one operation per kind. Kept across scene loads; callers reach
// it through `instance` and skip the pulse when there is none. While it is the instance it also
// gives the simulation its tap pulses and the purchase buttons theirs.

#include "platform/core/Behaviour.h"
#include "progression/hooks/ProgressionHooks.h"
#include "simulation/hooks/SimulationHooks.h"

namespace omnibus {

/// The first live object is `instance` and survives scene loads; a later one destroys its object.
class VibrationManager : public Behaviour, public HapticPulses, public PurchasePulses {
 public:
  static inline VibrationManager* instance = nullptr;

  /// Readies the haptics facility, then takes or refuses the instance.
  void Awake() override;
  /// Does nothing.
  void OnDisable() override;
  /// The device's plain vibration (not used by the game).
  virtual void TriggerDefault();
  /// The haptics facility's plain vibration.
  virtual void TriggerVibrate();
  virtual void TriggerSelection();
  virtual void TriggerSuccess();
  virtual void TriggerWarning();
  virtual void TriggerFailure();
  virtual void TriggerLightImpact();
  virtual void TriggerMediumImpact();
  virtual void TriggerHeavyImpact();

  void LightImpact() override;
  void Selection() override;
  void Success() override;
  void OnDestroy() override;
};

}  // namespace omnibus
