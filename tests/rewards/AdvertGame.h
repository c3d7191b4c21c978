#pragma once
// A new game with the main screen and the advert flow (as the start-up scene builds it), its
// analytics read back, and a way to tell how the next video ends.

#include "platform/ads/RewardedVideoAd.h"
#include "platform/analytics/AnalyticsLines.h"
#include "rewards/ads/AdHandler.h"
#include "rewards/ads/RewardedsHandler.h"
#include "scenes/GameScenes.h"
#include "shell/main/MainScreenFixture.h"

#include <stdexcept>

namespace omnibus::testing {

struct AdvertGame : MainScreenGame {
  test::AnalyticsLines analytics;
  AdHandler& ads = [this]() -> AdHandler& {
    BuildAdHandler(world);
    return *AdHandler::instance;
  }();

  /// Plays until a rewarded video is loaded (the built-in fill takes a second).
  void UntilReady() {
    for (int frame = 0; !ads.isAdReady(AdType::Rewarded); ++frame) {
      if (frame > 600) throw std::logic_error("no video filled in ten seconds");
      Seconds(1.0 / 60);
    }
  }
  /// The next video shown ends as `ending`.
  void NextVideo(VideoEnding ending) { world.system<RewardedVideoProvider>().SetNextEnding(ending); }
  /// Long enough for a video of the built-in five seconds to end and be paid.
  void UntilPaid() { Seconds(6); }
};

}  // namespace omnibus::testing
