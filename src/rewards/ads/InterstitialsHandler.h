#pragma once
// The interstitial slot of the advert flow: kept loaded, never shown (the game shows no
// interstitials), so it only answers whether one is loaded. Lives on the AdHandler's object.
// The provider's advert object serves for it as it does for a rewarded video: the same load,
// is-loaded and show, with an ad-unit identifier of its own.

#include "platform/core/Behaviour.h"

#include <string>

namespace omnibus {

class RewardedVideoAd;

class InterstitialsHandler : public Behaviour {
 public:
  /// The interstitial ad-unit identifier (configuration), of the rewarded one's form.
  std::string adUnitId;

  /// Replaces the interstitial with a new one and loads it; its notifications only log, and
  /// its close (which never comes) would request the next one.
  void RequestInterstitial();
  bool IsLoaded() const;

 private:
  RewardedVideoAd* interstitial = nullptr;
};

}  // namespace omnibus
