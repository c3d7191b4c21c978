/*
 * Runs each advert as a state machine, from Idle through Loading and Loaded to Showing and back.
 * Load, Show and Destroy only change state and queue events; the provider's FrameStep then
 * advances each advert by real time and delivers its queue. Adverts share the provider's settings,
 * its one scripted ending and the rule that a single video is on screen. A destroyed advert is
 * only marked, and is freed after the loop, so handlers may destroy adverts while they are being
 * stepped.
 */
#include "platform/ads/RewardedVideoAd.h"

#include "platform/ads/AdVideoOverlay.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace omnibus {
namespace {

/// One draw of the game's Random against `rate`; no draw at all when the rate is 0, so the
/// game's random sequence is untouched by adverts that never fail.
bool Fails(float rate) { return rate > 0 && Random::value() <= rate; }

RewardedVideoProvider& Provider() { return World::current().system<RewardedVideoProvider>(); }

}  // namespace

RewardedVideoAd& RewardedVideoAd::Create(std::string adUnitId) {
  if (adUnitId.empty()) throw std::invalid_argument("RewardedVideoAd::Create: give an ad-unit id");
  RewardedVideoProvider& provider = Provider();
  // The constructor is private, so std::make_unique cannot call it. Each advert has its own heap
  // object, so the returned reference survives growth of the vector.
  provider.ads_.push_back(std::unique_ptr<RewardedVideoAd>(new RewardedVideoAd(std::move(adUnitId))));
  return *provider.ads_.back();
}

RewardedVideoAd::RewardedVideoAd(std::string adUnitId) : adUnitId_(std::move(adUnitId)) {}

// Defined here because unique_ptr needs the complete AdVideoOverlay to delete it.
RewardedVideoAd::~RewardedVideoAd() = default;

void RewardedVideoAd::Load() {
  if (destroyed_ || state_ == State::Showing) return;
  state_ = State::Loading;
  // A repeated Load restarts the wait, so the earlier one brings no notification of its own.
  loadStarted_ = Time::unscaledTime();
  fillDelay_ = Provider().settings().fillDelay;
}

void RewardedVideoAd::Show() {
  if (destroyed_) return;
  RewardedVideoProvider& provider = Provider();
  if (state_ != State::Loaded) {
    pending_.push_back({Event::FailedToDisplay, "No video is loaded"});
    return;
  }
  // This advert stays Loaded and can be shown later. Both refusals come before the scripted ending
  // is taken, so they do not use it up.
  if (provider.Showing() != nullptr) {
    pending_.push_back({Event::FailedToDisplay, "Another video is on screen"});
    return;
  }
  const std::optional<VideoEnding> ending = std::exchange(provider.nextEnding_, std::nullopt);
  // A scripted ending decides alone, without drawing from Random.
  const bool fails = ending ? *ending == VideoEnding::Fail : Fails(provider.settings().displayFailureRate);
  if (fails) {
    // A failed show costs the video: the advert needs a new Load.
    state_ = State::Idle;
    pending_.push_back({Event::FailedToDisplay, "The video failed to play"});
    return;
  }
  state_ = State::Showing;
  videoSeconds_ = provider.settings().videoSeconds;
  showStarted_ = Time::unscaledTime();
  // An empty `ending` equals neither value, so an ordinary show starts with both flags false. A
  // scripted Close counts as already clicked, and the next Step takes the video down.
  closeClicked_ = ending == VideoEnding::Close;
  watchToEnd_ = ending == VideoEnding::Watch;
  // The click only sets a flag and Step does the rest, so the overlay is not destroyed from inside
  // its own button's callback.
  overlay_ = std::make_unique<AdVideoOverlay>(videoSeconds_, [this] {
    if (!watchToEnd_) closeClicked_ = true;
  });
  pending_.push_back({Event::Displayed, {}});
}

void RewardedVideoAd::Destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  TakeDown();
  // Events that a running Step has already swapped out are not in this list; the destroyed_ test
  // in its loop drops those.
  pending_.clear();
}

void RewardedVideoAd::TakeDown() {
  if (overlay_) overlay_->Close();
  overlay_.reset();
  // Destroy comes here in any state, and only a showing advert has to go back to Idle.
  if (state_ == State::Showing) state_ = State::Idle;
}

void RewardedVideoAd::Step() {
  const float now = Time::unscaledTime();
  if (state_ == State::Loading && now - loadStarted_ >= fillDelay_) {
    if (Fails(Provider().settings().loadFailureRate)) {
      state_ = State::Idle;
      pending_.push_back({Event::FailedToLoad, "No fill"});
    } else {
      state_ = State::Loaded;
      pending_.push_back({Event::Loaded, {}});
    }
  } else if (state_ == State::Showing) {
    const float watched = now - showStarted_;
    // Tested before the time, so a close click seen in the frame where the video runs out still
    // gives no reward.
    if (closeClicked_) {
      TakeDown();
      pending_.push_back({Event::Hidden, {}});
    } else if (watched >= videoSeconds_) {
      // Taking the video down first means the advert is Idle when its handlers run, so they can
      // call Load at once.
      TakeDown();
      pending_.push_back({Event::RewardReceived, {}});
      pending_.push_back({Event::Hidden, {}});
    } else {
      overlay_->ShowAt(watched);
    }
  }
  // A handler may Load, Show or Destroy this advert, and so add to or clear the list.
  std::vector<Pending> due;
  // Events that handlers queue land in the emptied pending_ and wait for the next Step.
  due.swap(pending_);
  for (const Pending& pending : due) {
    if (destroyed_) return;
    Raise(pending);
  }
}

void RewardedVideoAd::Raise(const Pending& pending) {
  // Calling an empty std::function would throw std::bad_function_call.
  auto call = [](const Handler& handler) {
    if (handler) handler();
  };
  auto callWithMessage = [&pending](const ErrorHandler& handler) {
    if (handler) handler(pending.message);
  };
  switch (pending.event) {
    case Event::Loaded: call(onLoaded); break;
    case Event::FailedToLoad: callWithMessage(onFailedToLoad); break;
    case Event::Displayed: call(onDisplayed); break;
    case Event::FailedToDisplay: callWithMessage(onFailedToDisplay); break;
    case Event::RewardReceived: call(onRewardReceived); break;
    case Event::Hidden: call(onHidden); break;
  }
}

void RewardedVideoProvider::SetSettings(const RewardedVideoSettings& settings) {
  auto check = [](bool ok, const char* what) {
    if (!ok) throw std::invalid_argument(std::string("RewardedVideoSettings: ") + what);
  };
  // Infinity passes the >= 0 test, hence isfinite. The settings are stored only after every check,
  // so a bad value leaves the old ones whole.
  check(settings.fillDelay >= 0 && std::isfinite(settings.fillDelay), "fillDelay must be >= 0 seconds");
  check(settings.loadFailureRate >= 0 && settings.loadFailureRate <= 1, "loadFailureRate must be 0 to 1");
  check(settings.displayFailureRate >= 0 && settings.displayFailureRate <= 1,
        "displayFailureRate must be 0 to 1");
  // Zero is refused because the overlay divides by the length.
  check(settings.videoSeconds > 0 && std::isfinite(settings.videoSeconds), "videoSeconds must be > 0");
  settings_ = settings;
}

RewardedVideoAd* RewardedVideoProvider::Showing() const {
  for (const auto& ad : ads_) {
    if (ad->IsShowing()) return ad.get();
  }
  return nullptr;
}

void RewardedVideoProvider::FrameStep() {
  // Adverts created by a handler during the loop wait for the next frame.
  const std::size_t count = ads_.size();
  // Goes by index because a handler may create an advert, and the growing vector would invalidate
  // iterators.
  for (std::size_t i = 0; i < count; ++i) {
    if (!ads_[i]->destroyed_) ads_[i]->Step();
  }
  // Erasing earlier would shift the indices and could free an advert whose Step is still running.
  std::erase_if(ads_, [](const auto& ad) { return ad->destroyed_; });
}

}  // namespace omnibus
