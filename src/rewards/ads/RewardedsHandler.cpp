/*
 * Takes each rewarded video from load to payout. The callbacks keep AdHandler's readiness current
 * and record an earned reward; the close only sets rewardedWatched, and the next Update pays
 * through AdHandler and loads a fresh advert. An advert replaced during playback moves to
 * showing_, where its callbacks still work.
 */
#include "rewards/ads/RewardedsHandler.h"

#include "platform/ads/RewardedVideoAd.h"
#include "platform/log/Log.h"
#include "rewards/ads/AdHandler.h"

namespace omnibus {
namespace {

/// The flow on the same object; the slot does nothing without one.
AdHandler* FlowOf(const Behaviour& slot) { return slot.gameObject().GetComponent<AdHandler>(); }

}  // namespace

void RewardedsHandler::CreateAndLoadRewardedAd() {
  Drop(rewardedAd);
  rewardedAd = &RewardedVideoAd::Create(adUnitId);
  Register(*rewardedAd);
  rewardedAd->Load();
}

bool RewardedsHandler::IsLoaded() const { return rewardedAd != nullptr && rewardedAd->IsLoaded(); }

void RewardedsHandler::Show() {
  if (IsLoaded()) rewardedAd->Show();
}

void RewardedsHandler::Register(RewardedVideoAd& ad) {
  ad.onLoaded = [] { AdHandler::SetRewardedReady(true); };
  ad.onFailedToLoad = [](const std::string& message) {
    Log::Info("Rewarded video failed to load: " + message);
    AdHandler::SetRewardedReady(false);
  };
  ad.onDisplayed = [] { AdHandler::SetRewardedReady(false); };
  ad.onFailedToDisplay = [this](const std::string& message) {
    Log::Info("Rewarded video failed to show: " + message);
    AdHandler* flow = FlowOf(*this);
    // Only Bonus has a consolation payout; for other reasons the request stays as it is.
    if (flow != nullptr && flow->reason == AdHandler::RewardReason::Bonus) flow->PayRewardOnFail();
    AdHandler::SetRewardedReady(false);
  };
  ad.onRewardReceived = [this] {
    if (AdHandler* flow = FlowOf(*this)) flow->rewardConfirmed = true;
  };
  ad.onHidden = [this, &ad] {
    rewardedWatched = true;
    // A replaced advert is destroyed here because rewardedAd no longer refers to it. The current
    // one is left to Drop, when Update loads its successor.
    if (&ad == showing_) {
      showing_ = nullptr;
      ad.Destroy();
    }
  };
}

void RewardedsHandler::Drop(RewardedVideoAd* ad) {
  if (ad == nullptr) return;
  if (ad->IsShowing()) {
    // The poll replaces the slot while a video plays; the player still gets to finish it.
    if (showing_ != nullptr) showing_->Destroy();
    showing_ = ad;
  } else {
    ad->Destroy();
  }
}

void RewardedsHandler::Update() {
  if (!rewardedWatched) return;
  // Cleared before paying, so one close leads to one payout.
  rewardedWatched = false;
  if (AdHandler* flow = FlowOf(*this)) {
    flow->SetLastAdTime();
    flow->PayReward();
  }
  CreateAndLoadRewardedAd();
}

}  // namespace omnibus
