#pragma once
// Keeps an advert button usable only while its advert is loaded: greyed (with a loading
// indicator) or moved off the screen meanwhile, following every change of readiness while it
// is enabled. Needs a Button on the same object.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/events/Subscription.h"

#include <cstdint>

namespace omnibus {

class Button;
class GameObject;

class AdButton : public Behaviour {
 public:
  enum class TargetAdType : std::int32_t { Interstitial = 0, Rewarded = 1 };
  enum class BehaviourWhenNotReady : std::int32_t {
    NotInteractable = 0,  ///< Greyed, LoadingIndicator shown.
    NotActive = 1,        ///< Moved to offScreenPos, and back when ready.
  };

  /// The button's world position (transform().position()) when it woke.
  Vector3 initialPos;
  TargetAdType targetAd = TargetAdType::Rewarded;
  BehaviourWhenNotReady behaviourWhenNotReady = BehaviourWhenNotReady::NotInteractable;
  /// Where a NotActive button waits, in world position (with its parents posed as when it
  /// woke): for a widget the sum of its and its parents' anchored positions, so about 1000
  /// canvas units right of and above its place, beyond the 1080 x 1920 screen from a centred
  /// card.
  Vector3 offScreenPos{1000, 1000, 0};
  /// Shown while a NotInteractable button waits (optional).
  GameObject* LoadingIndicator = nullptr;

  /// Brings the button in line with the advert's readiness; nothing while its object is not
  /// active in the hierarchy.
  void CheckStatus();

  /// Finds the button, makes it not interactable and notes initialPos.
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Button* _button = nullptr;
  Vector3 initialLocal_;  ///< localPosition when it woke: "at its place".
  Subscription statusChanged_;
};

}  // namespace omnibus
