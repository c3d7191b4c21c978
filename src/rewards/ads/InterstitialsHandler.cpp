/*
 * Holds one interstitial advert at a time, requested by AdHandler once the provider is up, and
 * answers from it whether one is loaded.
 */
#include "rewards/ads/InterstitialsHandler.h"

#include "platform/ads/RewardedVideoAd.h"
#include "platform/log/Log.h"
#include "rewards/ads/AdHandler.h"

namespace omnibus {

void InterstitialsHandler::RequestInterstitial() {
  // The old advert goes first, so the slot owns at most one.
  if (interstitial != nullptr) interstitial->Destroy();
  interstitial = &RewardedVideoAd::Create(adUnitId);
  interstitial->onLoaded = [] { Log::Info("Interstitial loaded"); };
  interstitial->onFailedToLoad = [](const std::string& message) { Log::Info("Interstitial failed to load: " + message); };
  interstitial->onDisplayed = [] { Log::Info("Interstitial opened"); };
  interstitial->onHidden = [this] {
    Log::Info("Interstitial closed");
    RequestInterstitial();
    if (AdHandler* flow = gameObject().GetComponent<AdHandler>()) flow->SetLastAdTime();
  };
  // Loading comes last, when the callbacks are already attached, so its outcome gets logged.
  interstitial->Load();
}

bool InterstitialsHandler::IsLoaded() const { return interstitial != nullptr && interstitial->IsLoaded(); }

}  // namespace omnibus
