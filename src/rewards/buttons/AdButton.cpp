/*
 * Passes the readiness of one advert type on to the Button beside it. Awake locks the button and
 * notes its place, OnEnable subscribes and checks at once, and OnDisable unsubscribes. Without an
 * AdHandler the advert counts as not ready.
 */
#include "rewards/buttons/AdButton.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "rewards/ads/AdHandler.h"

#include <stdexcept>

namespace omnibus {

void AdButton::Awake() {
  _button = gameObject().GetComponent<Button>();
  if (_button == nullptr) {
    throw std::logic_error("AdButton on \"" + gameObject().name + "\" needs a Button on the same object");
  }
  _button->interactable = false;
  initialPos = transform().position();
  initialLocal_ = transform().localPosition;
}

void AdButton::OnEnable() {
  statusChanged_ = Subscription(AdHandler::OnRewardedStatusChanged, [this] { CheckStatus(); });
  // The subscription tells only of later changes, so the present state is read here.
  CheckStatus();
}

void AdButton::OnDisable() { statusChanged_.Reset(); }

void AdButton::CheckStatus() {
  if (!gameObject().activeInHierarchy()) return;
  const AdHandler* ads = AdHandler::instance;
  bool ready = false;
  if (ads != nullptr) {
    switch (targetAd) {
      case TargetAdType::Interstitial: ready = ads->isAdReady(AdType::Interstitial); break;
      case TargetAdType::Rewarded: ready = ads->isAdReady(AdType::Rewarded); break;
    }
  }
  Transform& place = transform();
  if (behaviourWhenNotReady == BehaviourWhenNotReady::NotInteractable) {
    if (ready == _button->interactable) return;
    _button->interactable = ready;
    if (LoadingIndicator != nullptr) LoadingIndicator->SetActive(!ready);
    return;
  }
  // Compared and moved in the parent's space, so a card's pop-in scale cannot strand it.
  const Vector3 offScreenLocal = initialLocal_ + (offScreenPos - initialPos);
  if (ready) {
    // Moved back only from the exact waiting spot. That spot is the world offset added to the
    // local place: a button woken at world (200, 300) and local (0, 50) waits at local (800, 750).
    if (place.localPosition == offScreenLocal) place.localPosition = initialLocal_;
    // Back in place it must work: waking made it not interactable.
    _button->interactable = true;
  } else if (place.localPosition == initialLocal_) {
    place.localPosition = offScreenLocal;
  }
}

}  // namespace omnibus
