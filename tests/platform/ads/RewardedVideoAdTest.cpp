// The local rewarded-video provider: fill, failures, the overlay, and when notifications come.

#include "platform/ads/RewardedVideoAd.h"

#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace omnibus::test {
namespace {

using Events = std::vector<std::string>;

// Drives one advert through a World frame by frame and records its notifications as words in the
// order they arrive. The settings go to the provider before the advert is created, and the
// callbacks capture this, so a fixture has to stay where it was built. The tests call Load and
// Show, run frames and compare what Take returns, which shows both the order of notifications and
// the frame that delivers them.
struct AdFixture {
  World world;
  Events events;
  RewardedVideoAd* ad = nullptr;

  explicit AdFixture(RewardedVideoSettings settings = {}) {
    world.system<RewardedVideoProvider>().SetSettings(settings);
    ad = &RewardedVideoAd::Create("local/0000000001");
    ad->onLoaded = [this] { events.push_back("loaded"); };
    ad->onFailedToLoad = [this](const std::string&) { events.push_back("failed to load"); };
    ad->onDisplayed = [this] { events.push_back("displayed"); };
    ad->onFailedToDisplay = [this](const std::string&) { events.push_back("failed to display"); };
    ad->onRewardReceived = [this] { events.push_back("reward"); };
    ad->onHidden = [this] { events.push_back("hidden"); };
  }

  /// Real seconds of frames of 0.25 s (game time is capped per frame; the adverts' is not).
  void Run(double seconds) {
    // The small tolerance keeps a sum a hair above a multiple of 0.25 from adding a frame. Run(1)
    // is four frames, Run(1.75) seven.
    for (double t = 0; t < seconds - 1e-9; t += 0.25) world.Frame(0.25);
  }

  // Empties the record as it returns it, so each check sees just what came since the one before.
  Events Take() { return std::exchange(events, {}); }

  // Runs four frames for the fill, so the test's fill delay has to fit in one second. The "loaded"
  // event is thrown away, and no frame follows Show, so "displayed" is still to come when this
  // returns.
  void LoadAndShow() {
    ad->Load();
    Run(1);
    ASSERT_TRUE(ad->IsLoaded());
    Take();
    ad->Show();
  }
};

TEST(RewardedVideoAd, LoadsAfterTheFillDelayOnTheFrameLoop) {
  AdFixture f({.fillDelay = 2});
  // Moves the clock off zero first, so the delay has to count from Load: 0.25 + 1.75 s is already
  // 2 s of world time, yet the video must not be loaded then.
  f.world.Frame(0.25);
  f.ad->Load();
  EXPECT_EQ(f.Take(), Events{});
  f.Run(1.75);
  EXPECT_FALSE(f.ad->IsLoaded());
  EXPECT_EQ(f.Take(), Events{});
  f.Run(0.25);
  EXPECT_TRUE(f.ad->IsLoaded());
  EXPECT_EQ(f.Take(), Events{"loaded"});
  f.Run(3);
  EXPECT_EQ(f.Take(), Events{});
}

TEST(RewardedVideoAd, FailureRatesZeroAndOne) {
  struct Case {
    float loadFailureRate;
    float displayFailureRate;
    Events expected;  ///< For each load, show and (when it shows) close.
  };
  const std::vector<Case> cases{
      {0, 0, {"loaded", "displayed", "hidden"}},
      {1, 0, {"failed to load", "failed to display"}},
      {0, 1, {"loaded", "failed to display"}},
  };
  for (const Case& c : cases) {
    AdFixture f({.fillDelay = 0, .loadFailureRate = c.loadFailureRate,
                 .displayFailureRate = c.displayFailureRate});
    // Rates of 0 and 1 leave nothing to chance, so each of the twenty rounds on the same advert
    // must give the same events. A failed load is followed by a failed display because Show then
    // has nothing to put up.
    for (int attempt = 0; attempt < 20; ++attempt) {
      f.ad->Load();
      f.Run(0.25);
      f.ad->Show();
      f.Run(0.25);
      // Only a video that is displayed puts the overlay up.
      EXPECT_EQ(f.world.Find("AdVideoOverlay") != nullptr, f.ad->IsShowing());
      if (f.ad->IsShowing()) {
        f.world.system<UiSystem>().ClickByName("AdVideoClose");
        // The click alone reports nothing; "hidden" needs this frame.
        f.Run(0.25);
      }
      EXPECT_EQ(f.Take(), c.expected) << c.loadFailureRate << ' ' << c.displayFailureRate;
    }
  }
}

TEST(RewardedVideoAd, WatchedToTheEndGivesTheRewardThenHidden) {
  AdFixture f({.fillDelay = 0, .videoSeconds = 5});
  f.LoadAndShow();
  EXPECT_EQ(f.Take(), Events{});  // Not inside Show.
  // Show uses the loaded video up at once, before a frame has run.
  EXPECT_FALSE(f.ad->IsLoaded());
  f.world.Frame(0.25);
  EXPECT_EQ(f.Take(), Events{"displayed"});
  ASSERT_NE(f.world.Find("AdVideoOverlay"), nullptr);
  ASSERT_NE(f.world.Find("AdVideoClose"), nullptr);
  // With the frame above this makes 3 s of the 5, so the countdown reads 2. The next 1.75 s reach
  // 4.75 s, still without a reward, and one more frame reaches 5.
  f.Run(2.75);
  EXPECT_EQ(f.world.Find("AdVideoCountdown")->GetComponent<Text>()->text, "2");
  f.Run(1.75);
  EXPECT_EQ(f.Take(), Events{});
  f.Run(0.25);
  EXPECT_EQ(f.Take(), (Events{"reward", "hidden"}));
  EXPECT_EQ(f.world.Find("AdVideoOverlay"), nullptr);
  EXPECT_FALSE(f.ad->IsShowing());
}

TEST(RewardedVideoAd, ClosedEarlyGivesHiddenWithoutReward) {
  AdFixture f({.fillDelay = 0, .videoSeconds = 5});
  f.LoadAndShow();
  f.Run(2);
  EXPECT_EQ(f.Take(), Events{"displayed"});
  ASSERT_TRUE(f.world.system<UiSystem>().ClickByName("AdVideoClose"));
  EXPECT_EQ(f.Take(), Events{});
  f.world.Frame(0.25);
  EXPECT_EQ(f.Take(), Events{"hidden"});
  // Runs past the moment the video would have ended, to show that a closed one gives no late
  // reward and no second "hidden".
  f.Run(5);
  EXPECT_EQ(f.Take(), Events{});
  EXPECT_EQ(f.world.Find("AdVideoOverlay"), nullptr);
}

TEST(RewardedVideoAd, ShowWithoutALoadedVideoFailsOnTheNextFrame) {
  AdFixture f({.fillDelay = 1});
  f.ad->Show();
  f.ad->Load();
  f.ad->Show();  // Still loading.
  EXPECT_EQ(f.Take(), Events{});
  f.world.Frame(0.25);
  // Each Show reports its own failure, and both wait for the frame. The load, due after 1 s, has
  // not finished yet.
  EXPECT_EQ(f.Take(), (Events{"failed to display", "failed to display"}));
  EXPECT_EQ(f.world.Find("AdVideoOverlay"), nullptr);
}

TEST(RewardedVideoAd, DestroyTakesTheVideoDownSilently) {
  AdFixture f({.fillDelay = 0});
  f.LoadAndShow();
  // Comes before any frame has followed Show, so even the "displayed" that was due must be
  // dropped.
  f.ad->Destroy();
  f.Run(6);
  EXPECT_EQ(f.Take(), Events{});
  EXPECT_EQ(f.world.Find("AdVideoOverlay"), nullptr);
  EXPECT_EQ(f.world.system<RewardedVideoProvider>().adCount(), 0u);
}

TEST(RewardedVideoAd, AScriptedEndingDecidesTheNextShowOnly) {
  struct Case {
    const char* what;
    VideoEnding ending;
    float displayFailureRate;
    Events expected;  ///< The scripted show, the close button clicked half way where it shows.
  };
  const std::vector<Case> cases{
      {"watched whatever the rate and the close button", VideoEnding::Watch, 1, {"displayed", "reward", "hidden"}},
      {"closed at once", VideoEnding::Close, 0, {"displayed", "hidden"}},
      {"failing whatever the rate", VideoEnding::Fail, 0, {"failed to display"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AdFixture f({.fillDelay = 0, .displayFailureRate = c.displayFailureRate, .videoSeconds = 2});
    // Set before the load, so the scripted ending has to outlast it and be spent by the show.
    f.world.system<RewardedVideoProvider>().SetNextEnding(c.ending);
    f.LoadAndShow();
    f.Run(1);
    // The result is not checked because a failed show has no button to click. For Watch the click
    // falls 1 s into a 2 s video and must change nothing.
    f.world.system<UiSystem>().ClickByName("AdVideoClose");
    f.Run(2);
    EXPECT_EQ(f.Take(), c.expected);
    EXPECT_FALSE(f.world.system<RewardedVideoProvider>().nextEnding().has_value()) << "used up";
    // The next show is the settings' again.
    f.ad->Load();
    f.Run(0.25);
    f.ad->Show();
    f.Run(3);
    // Nobody clicks this time, so a video that displays runs its 2 s and gives the reward. The
    // first case has a failure rate of 1, which counts again now that the scripted ending is
    // spent.
    const Events usual = c.displayFailureRate == 1 ? Events{"loaded", "failed to display"}
                                                   : Events{"loaded", "displayed", "reward", "hidden"};
    EXPECT_EQ(f.Take(), usual);
  }
}

TEST(RewardedVideoAd, RejectsSettingsOutsideTheirLimits) {
  World world;
  auto& provider = world.system<RewardedVideoProvider>();
  // Each call sets one field out of range and leaves the others at their defaults, so the
  // exception can only come from that field.
  EXPECT_THROW(provider.SetSettings({.fillDelay = -1}), std::invalid_argument);
  EXPECT_THROW(provider.SetSettings({.loadFailureRate = 1.5f}), std::invalid_argument);
  EXPECT_THROW(provider.SetSettings({.videoSeconds = 0}), std::invalid_argument);
  EXPECT_THROW(RewardedVideoAd::Create(""), std::invalid_argument);
}

}  // namespace
}  // namespace omnibus::test
