#pragma once
// The rewarded-video slot of the advert flow: one advert object of the provider per load, its
// six notifications, and the payout on the frame after the video was closed. Lives on the
// AdHandler's object.
//
// The provider raises its notifications on the frame loop (after every Update), so what they
// change is game state changed on the frame loop; the payout waits for the next frame's Update.
// The advert objects belong to the World's provider and go with the World, as this slot does.

#include "platform/core/Behaviour.h"

#include <string>

namespace omnibus {

class RewardedVideoAd;

class RewardedsHandler : public Behaviour {
 public:
  /// The rewarded ad-unit identifier (configuration).
  /// [Limit: 38 characters: an 11-character prefix, 16 digits, '/', 10 digits]
  std::string adUnitId;
  /// The video was closed: the payout is due on the next frame.
  bool rewardedWatched = false;

  /// Replaces the advert object with a new one for adUnitId and loads it. A video on screen
  /// plays on; its notifications still count.
  void CreateAndLoadRewardedAd();
  /// The current advert object holds a loaded video.
  bool IsLoaded() const;
  /// Shows the loaded video; does nothing at all without one.
  void Show();

  /// Pays a closed video.
  void Update() override;

 private:
  void Register(RewardedVideoAd& ad);
  /// Lets go of `ad`: destroyed at once, unless its video is on screen (then when it closes).
  void Drop(RewardedVideoAd* ad);

  RewardedVideoAd* rewardedAd = nullptr;
  /// A replaced advert whose video is still on screen.
  RewardedVideoAd* showing_ = nullptr;
};

}  // namespace omnibus
