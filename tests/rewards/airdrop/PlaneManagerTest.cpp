// The plane's button after an air-drop claim, on game time, and the arrow of the plane's
// tutorial.

#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "rewards/airdrop/PlaneManager.h"

#include <gtest/gtest.h>

#include <cmath>

namespace omnibus {
namespace {

// Members are built in the order written, so the world has to come first and each object before
// its component. The sky is created inactive to hold back the manager's wake-up until the
// constructor has set its fields.
struct PlaneStage {
  World world;
  GameObject& plane = world.CreateGameObject("PlaneButton");
  Button& button = plane.AddComponent<Button>();
  GameObject& arrow = world.CreateGameObject("TutorialArrow", &plane.transform());
  GameObject& sky = world.CreateGameObject("PlaneSky", nullptr, false);
  PlaneManager& manager = sky.AddComponent<PlaneManager>();

  explicit PlaneStage(int planeTutorial) {
    PlayerPrefs::UseDefault();
    // Stored before the sky is activated, because the manager decides about the arrow as it comes
    // up. A negative number leaves the key unset.
    if (planeTutorial >= 0) PlayerPrefs::SetInt(PlaneManager::kTutorialKey, planeTutorial);
    manager.PlaneButton = &button;
    manager.TutorialArrow = &arrow;
    sky.SetActive(true);
    world.Frame(1.0 / 60);
  }
  ~PlaneStage() {
    // Time scale and preferences are shared by the whole test program, so they are put back for
    // the next test.
    Time::SetTimeScale(1);
    PlayerPrefs::UseDefault();
  }
  void RealSeconds(double seconds) {
    // Counting whole frames keeps rounding errors from adding or dropping one.
    for (long frames = std::lround(seconds * 60); frames > 0; --frames) world.Frame(1.0 / 60);
  }
};

TEST(PlaneManager, AClaimKeepsThePlaneButtonOffForFiftySecondsOfGameTime) {
  // During a speed boost game time runs twice as fast: 25 real seconds.
  for (const float scale : {1.0f, 2.0f}) {
    PlaneStage stage(1);
    Time::SetTimeScale(scale);
    stage.world.Frame(1.0 / 60);
    stage.manager.startClickCooldown();
    EXPECT_FALSE(stage.button.IsInteractable());
    // The wait is 50 s at scale 1 and 25 s at scale 2. The button is checked half a real second
    // before and after: at scale 2 that is 24.5 and 25.5 s, or 49 and 51 s of game time.
    const double wait = PlaneManager::kClickCooldownSeconds / scale;
    stage.RealSeconds(wait - 0.5);
    EXPECT_FALSE(stage.button.IsInteractable()) << scale;
    stage.RealSeconds(1);
    EXPECT_TRUE(stage.button.IsInteractable()) << scale;
  }
}

TEST(PlaneManager, TheArrowShowsUntilTheFreeAirDropIsClaimedInThisGameOrAnEarlierOne) {
  const struct {
    int stored;  ///< "PlaneTutorial" before the start; -1 for none.
    bool shown;
  } cases[] = {{-1, true}, {0, true}, {1, false}};
  for (const auto& c : cases) {
    PlaneStage stage(c.stored);
    EXPECT_EQ(stage.arrow.activeSelf(), c.shown) << c.stored;
    // Also called in the row where the tutorial was already done, so completing it twice must do
    // no harm.
    stage.manager.TutorialCompleted();
    EXPECT_FALSE(stage.arrow.activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(PlaneManager::kTutorialKey), 1);
  }
}

TEST(PlaneManager, OneThatWakesWhileTheFirstIsOnItsWayOutTakesOver) {
  PlaneStage stage(0);
  ASSERT_EQ(PlaneManager::instance, &stage.manager);
  // The destroyed object goes only with the next frame, so the new manager wakes while the old one
  // still exists. The old one's end must not clear the instance that the new one has taken.
  Destroy(stage.sky);
  PlaneManager& next = stage.world.CreateGameObject("NextSky").AddComponent<PlaneManager>();
  stage.world.Frame(1.0 / 60);
  EXPECT_EQ(PlaneManager::instance, &next);
}

}  // namespace
}  // namespace omnibus
