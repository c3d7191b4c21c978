// Tweens: easing curves, completion, cancel, delay, the two clocks, and objects that go away.

#include "platform/core/World.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include <cmath>

namespace omnibus {
namespace {

// Steps tweens through a World in short, equal frames and checks the animated value partway, at
// the end and well after it. Linear easing is set where a midpoint is checked, so the expected
// value is simply the elapsed share of the duration. Partway values are compared with a tolerance
// because frame times add up with rounding, while final values are compared exactly because a
// finished tween must land on its target. Callbacks count or flag their calls, which shows whether
// completion ran once, or not at all after a cancel or a destroy.
constexpr double kFrame = 0.01;  // short enough that the 1/3 s cap never applies

TEST(Tween, EasingCurves) {
  struct Case {
    Ease ease;
    float atHalf;
    float atEnd;
  };
  // OutBack is already past its target at the half, at about 1.088. Punch is the one curve here
  // that ends at 0, so what it drives returns to its start.
  const std::vector<Case> cases = {
      {Ease::Linear, 0.5f, 1},
      {Ease::OutQuad, 0.75f, 1},
      {Ease::OutCirc, std::sqrt(0.75f), 1},
      {Ease::OutBack, 1.0876975f, 1},
      {Ease::InOutSine, 0.5f, 1},
      {Ease::Punch, -0.25f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(Evaluate(c.ease, 0), 0) << static_cast<int>(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 0.5f), c.atHalf, 1e-5f) << static_cast<int>(c.ease);
    EXPECT_NEAR(Evaluate(c.ease, 1), c.atEnd, 1e-6f) << static_cast<int>(c.ease);
  }
  // The punch dips most of the way early, then springs back past the start.
  EXPECT_GT(Evaluate(Ease::Punch, 0.14f), 0.7f);
  EXPECT_LT(Evaluate(Ease::Punch, 0.47f), -0.2f);
}

TEST(Tween, MoveReachesTheTargetAndCallsBackOnce) {
  World world;
  GameObject& object = world.CreateGameObject();
  object.transform().localPosition = {0, 0, 0};
  int done = 0;
  Tween::Move(object, {100, 50, 0}, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  EXPECT_TRUE(Tween::IsTweening(object));
  // Five frames are 0.05 s of 0.1 s, half of the way to (100, 50).
  for (int i = 0; i < 5; ++i) world.Frame(kFrame);
  EXPECT_NEAR(object.transform().localPosition.x, 50, 1e-3f);
  EXPECT_NEAR(object.transform().localPosition.y, 25, 1e-3f);
  // Runs far past the end, so a second callback or a drift off the target would show.
  for (int i = 0; i < 20; ++i) world.Frame(kFrame);
  EXPECT_EQ(object.transform().localPosition.x, 100);
  EXPECT_EQ(object.transform().localPosition.y, 50);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Tween::IsTweening(object));
}

TEST(Tween, FadeDrivesTheGroupsAlphaToTheTarget) {
  World world;
  GameObject& panel = world.CreateGameObject("Panel");
  int done = 0;
  // The object has no CanvasGroup yet; the fade adds one, and it starts out opaque, as the 0.5 at
  // half time shows.
  Tween::Fade(panel, 0, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  const CanvasGroup* group = panel.GetComponent<CanvasGroup>();  // added for the fade
  ASSERT_NE(group, nullptr);
  for (int i = 0; i < 5; ++i) world.Frame(kFrame);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-3f);
  for (int i = 0; i < 20; ++i) world.Frame(kFrame);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(done, 1);

  Tween::Fade(panel, 1, 0.1f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  // Three of ten frames bring alpha from 0 to 0.3, where the cancel must leave it.
  for (int i = 0; i < 3; ++i) world.Frame(kFrame);
  Tween::Cancel(panel);
  const float stopped = group->alpha;
  for (int i = 0; i < 20; ++i) world.Frame(kFrame);
  EXPECT_NEAR(stopped, 0.3f, 1e-3f);
  EXPECT_EQ(group->alpha, stopped);
  // Still 1 from the first fade: the cancelled one does not call back.
  EXPECT_EQ(done, 1);
  // An alpha above 1 is refused with an exception instead of being clamped.
  EXPECT_THROW(Tween::Fade(panel, 1.5f, 0.1f), std::invalid_argument);
}

TEST(Tween, MoveFollowLandsOnATargetThatMovedMeanwhile) {
  World world;
  GameObject& coin = world.CreateGameObject("Coin");
  Vector3 counter{100, 0, 0};
  int done = 0;
  // The target is a function, asked again as the tween runs, so a change to counter takes effect
  // in the next frame.
  Tween::MoveFollow(coin, [&] { return counter; }, 0.2f).SetEase(Ease::Linear).OnComplete([&] { ++done; });
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  EXPECT_NEAR(coin.transform().localPosition.x, 50, 1e-3f);
  counter = {100, 80, 0};  // the counter slid up
  // Eleven frames are 0.11 s of 0.2 s, and 0.55 * 80 is 44: the position is worked out from the
  // start to the current target, not added to the last position.
  world.Frame(kFrame);
  EXPECT_NEAR(coin.transform().localPosition.y, 44, 1e-3f);  // 55 % of the way to where it is now
  for (int i = 0; i < 20; ++i) world.Frame(kFrame);
  EXPECT_EQ(coin.transform().localPosition.x, 100);
  EXPECT_EQ(coin.transform().localPosition.y, 80);
  EXPECT_EQ(done, 1);
  // An empty function gives no target to follow and is rejected when the tween is made.
  EXPECT_THROW(Tween::MoveFollow(coin, {}, 1), std::invalid_argument);
}

TEST(Tween, PunchScaleSettlesOnTheStart) {
  World world;
  GameObject& object = world.CreateGameObject();
  Tween::PunchScale(object, {0.8f, 0.8f, 0.8f}, 0.3f);
  float smallest = 1;
  // 40 frames are 0.4 s, longer than the 0.3 s punch, so the loop sees both the smallest scale and
  // the settled one.
  for (int i = 0; i < 40; ++i) {
    world.Frame(kFrame);
    smallest = std::min(smallest, object.transform().localScale.x);
  }
  EXPECT_LT(smallest, 0.87f);
  EXPECT_EQ(object.transform().localScale.x, 1);
}

TEST(Tween, CancelStopsWhereItIsWithoutTheCallback) {
  World world;
  GameObject& object = world.CreateGameObject();
  bool done = false;
  Tween::Scale(object, {2, 2, 2}, 0.1f).SetEase(Ease::Linear).OnComplete([&] { done = true; });
  for (int i = 0; i < 5; ++i) world.Frame(kFrame);
  Tween::Cancel(object);
  const float scale = object.transform().localScale.x;
  for (int i = 0; i < 20; ++i) world.Frame(kFrame);
  // Half of the way from 1 to 2.
  EXPECT_NEAR(scale, 1.5f, 1e-3f);
  EXPECT_EQ(object.transform().localScale.x, scale);
  EXPECT_FALSE(done);
}

TEST(Tween, DelayReadsTheStartWhenItIsOver) {
  World world;
  GameObject& object = world.CreateGameObject();
  Tween::Move(object, {10, 0, 0}, 0.1f).SetEase(Ease::Linear).SetDelay(0.2f);
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);
  object.transform().localPosition = {-10, 0, 0};  // moved by the game during the delay
  // 25 frames in all: 0.2 s of delay, then 0.05 s of the 0.1 s move. Had the start been read when
  // the tween was made, x would be 5 here instead of 0.
  for (int i = 0; i < 15; ++i) world.Frame(kFrame);
  EXPECT_NEAR(object.transform().localPosition.x, 0, 1e-3f);  // halfway from -10
}

TEST(Tween, UnscaledTweensRunWhileTheGameIsPaused) {
  World world;
  GameObject& scaled = world.CreateGameObject();
  GameObject& unscaled = world.CreateGameObject();
  Tween::Move(scaled, {10, 0, 0}, 0.1f);
  Tween::Move(unscaled, {10, 0, 0}, 0.1f).SetUnscaled();
  // At scale 0 the game's clock stands still, so only the tween on real time advances.
  Time::SetTimeScale(0);
  for (int i = 0; i < 20; ++i) world.Frame(kFrame);
  Time::SetTimeScale(1);
  EXPECT_EQ(scaled.transform().localPosition.x, 0);
  EXPECT_EQ(unscaled.transform().localPosition.x, 10);
}

TEST(Tween, ObjectsFreedMidTweenTakeTheirTweensWithThem) {
  World world;
  GameObject& parent = world.CreateGameObject("Parent");
  GameObject& child = world.CreateGameObject("Child", &parent.transform());
  GameObject& keeper = world.CreateGameObject("Keeper");
  bool done = false;
  Tween::Move(child, {10, 0, 0}, 1).OnComplete([&] { done = true; });
  Tween::Scale(parent, {2, 2, 2}, 1);
  // The keeper finishes after about five frames and destroys the parent from inside its callback,
  // while the tweens on the parent and the child still have most of their second to go.
  Tween::Move(keeper, {10, 0, 0}, 0.05f).OnComplete([&] { Destroy(parent); });
  for (int i = 0; i < 10; ++i) world.Frame(kFrame);  // destroyed from a completion call, freed
  EXPECT_EQ(world.Find("Child"), nullptr);
  EXPECT_EQ(world.system<TweenSystem>().activeCount(), 0u);
  // Another 1.5 s takes the clock past the time when the child's tween would have completed.
  for (int i = 0; i < 150; ++i) world.Frame(kFrame);
  EXPECT_FALSE(done);
}

TEST(Tween, CompletionMayStartTheNextTween) {
  World world;
  GameObject& object = world.CreateGameObject();
  // The callback starts a tween on the same object whose tween is just ending; the new one must
  // survive that and bring x back from 10 to 0.
  Tween::Move(object, {10, 0, 0}, 0.05f).OnComplete([&] { Tween::Move(object, {0, 0, 0}, 0.05f); });
  for (int i = 0; i < 20; ++i) world.Frame(kFrame);
  EXPECT_EQ(object.transform().localPosition.x, 0);
  EXPECT_THROW(Tween::Move(object, {}, -1), std::invalid_argument);
}

}  // namespace
}  // namespace omnibus
