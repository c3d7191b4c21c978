/*
 * Tests small scene behaviours one at a time: turning, pulsing, blinking, hiding, revealing and
 * facing the camera. The fixture's object starts inactive, so a test can add a behaviour and set
 * its fields before SetActive(true) starts it. Frames() then runs a fixed number of steps, while
 * Until() runs them until a condition holds and returns the seconds taken. Time scale, the random
 * generator and the edition are set through static calls, and each must be in place before the
 * frames or the activation that depend on it.
 */
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/core/Quaternion.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "rewards/ads/AdHandler.h"
#include "simulation/decor/DecorBehaviours.h"
#include "simulation/math/Motion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace omnibus {
namespace {

constexpr double kFrame = 1.0 / 16;

struct Decor : ::testing::Test {
  World world;
  GameObject& object = world.CreateGameObject("Decor", nullptr, false);

  void Frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) world.Frame(seconds);
  }
  /// Frames until `done` holds; the real seconds that took.
  template <class Done>
  double Until(Done done, double limit = 200) {
    double elapsed = 0;
    // The limit ends a wait that never comes true; the result is then about 200 s, which fails the
    // caller's comparison instead of hanging the run.
    while (!done() && elapsed < limit) {
      world.Frame(kFrame);
      elapsed += kFrame;
    }
    return elapsed;
  }
  Vector3 Turned(Vector3 v) const { return object.transform().rotation() * v; }
};

TEST_F(Decor, DiscreteRotationTicksOnRealTimeEvenWhilePaused) {
  DiscreteRotation& ticker = object.AddComponent<DiscreteRotation>();
  ticker.AnglePerRotation = 30;
  object.SetActive(true);
  Time::SetTimeScale(0);
  Frames(9);  // 0.1875 s per tick of 0.15 s: ticks on frames 3, 6 and 9
  const Vector3 right = Turned({1, 0, 0});
  EXPECT_NEAR(right.x, 0, 1e-5);
  EXPECT_NEAR(right.y, 1, 1e-5) << "three ticks of 30 degrees about z";
}

TEST_F(Decor, RandomRotationOnStartNeverTurnsAboutAnAxisWithZeroRange) {
  // A fixed seed makes the 50 angles the same on each run, so the spread check below cannot fail
  // by chance.
  Random::InitState(11);
  std::vector<GameObject*> rocks;
  for (int i = 0; i < 50; ++i) {
    GameObject& rock = world.CreateGameObject("Rock");
    rock.AddComponent<RandomRotationOnStart>().yAngle = 45;
    rocks.push_back(&rock);
  }
  Frames(1);
  float widest = 0;
  for (GameObject* rock : rocks) {
    const Quaternion q = rock->transform().rotation();
    EXPECT_NEAR((q * motion::kUp).y, 1, 1e-5) << "only turned about y";
    // The rock turns about y alone, so the angle between the old and new forward is the size of
    // that turn, whatever its sign.
    widest = std::max(widest, motion::Angle(motion::kForward, q * motion::kForward));
  }
  EXPECT_LE(widest, 45.001f);
  EXPECT_GT(widest, 30) << "whole degrees spread over [-45, 44]";
}

TEST_F(Decor, SineWaveScaleWithOnlyYPulsesTheHeightByATenth) {
  object.transform().localScale = {2, 3, 4};
  SineWaveScale& pulse = object.AddComponent<SineWaveScale>();
  pulse.X = false;
  pulse.Z = false;
  object.SetActive(true);
  float low = 3;
  float high = 3;
  for (int i = 0; i < 64; ++i) {
    Frames(1);
    const Vector3 scale = object.transform().localScale;
    EXPECT_EQ(scale.x, 2);
    EXPECT_EQ(scale.z, 4);
    low = std::min(low, scale.y);
    high = std::max(high, scale.y);
  }
  // A tenth of the resting height 3 is 0.3, so the pulse runs from 2.7 to 3.3. The 0.01 allows for
  // frames that miss the exact peaks.
  EXPECT_NEAR(low, 2.7f, 0.01f);
  EXPECT_NEAR(high, 3.3f, 0.01f);
}

TEST_F(Decor, RandomlyRepeatActivatePushedBackSixtySecondsShowsItsTargetSixtySecondsLater) {
  const auto timeToShow = [&](float pushedTo) {
    GameObject& target = world.CreateGameObject("Offer");
    GameObject& host = world.CreateGameObject("Host", nullptr, false);
    RandomlyRepeatActivate& blink = host.AddComponent<RandomlyRepeatActivate>();
    blink.targetObj = &target;
    blink.minInactiveDuration = blink.maxInactiveDuration = 5;
    blink.minActiveDuration = blink.maxActiveDuration = 3;
    host.SetActive(true);
    Frames(1);
    EXPECT_FALSE(target.activeSelf()) << "hidden on the first frame";
    // The timer counts up, so starting from -60 means 60 + 5 = 65 s before the target shows.
    blink.SetTimer(pushedTo);
    const double shown = Until([&] { return target.activeSelf(); });
    const double hidden = Until([&] { return !target.activeSelf(); });
    EXPECT_NEAR(hidden, 3 + kFrame, kFrame * 1.01) << "then shown for its active spell";
    // Without this the first host would go on running through the second measurement.
    Destroy(host);
    return shown;
  };
  const double plain = timeToShow(0);
  const double pushed = timeToShow(-60);
  EXPECT_NEAR(plain, 5, kFrame * 1.01);
  EXPECT_NEAR(pushed - plain, 60, kFrame * 1.01);
}

TEST_F(Decor, ActiveDurationHidesItsObjectALifetimeAfterEachEnable) {
  ActiveDuration& life = object.AddComponent<ActiveDuration>();
  object.SetActive(true);
  Frames(5 * 16);
  object.SetActive(false);
  object.SetActive(true);  // restarts the count
  // Five seconds had already run before the object was switched off and on. If the count went on
  // from there, it would hide after about 5 s rather than 10.
  const double lived = Until([&] { return !object.activeSelf(); });
  EXPECT_NEAR(lived, 10 + kFrame, kFrame * 1.01);

  life.UnscaledTime = false;
  // At double speed 10 s of game time pass in 5 real seconds.
  Time::SetTimeScale(2);
  object.SetActive(true);
  EXPECT_NEAR(Until([&] { return !object.activeSelf(); }), 5 + kFrame, 2 * kFrame) << "on game time";
}

TEST(EditionOnly, ObjectsHideInTheEditionsTheyAreNotMarkedFor) {
  const struct {
    AdHandler::PublishVersion edition;
    bool global, orvale, shown;
  } cases[] = {{AdHandler::PublishVersion::Global, true, false, true},  {AdHandler::PublishVersion::Global, false, true, false},
               {AdHandler::PublishVersion::Orvale, true, false, false}, {AdHandler::PublishVersion::Orvale, false, true, true},
               {AdHandler::PublishVersion::Global, true, true, true},   {AdHandler::PublishVersion::Orvale, true, true, true},
               {AdHandler::PublishVersion::Orvale, false, false, false}};
  for (const auto& c : cases) {
    World world;
    AdHandler::SetCurrentVersion(c.edition);
    GameObject& sign = world.CreateGameObject("Sign", nullptr, false);
    sign.transform().localScale = {2, 2, 2};
    ActivateOnBuild& only = sign.AddComponent<ActivateOnBuild>();
    only.Global = c.global;
    only.Orvale = c.orvale;
    sign.SetActive(true);
    EXPECT_EQ(sign.activeSelf(), c.shown) << c.global << c.orvale;
    EXPECT_EQ(sign.transform().localScale.x, c.shown ? 2 : 0);
  }
  AdHandler::SetCurrentVersion(AdHandler::PublishVersion::Global);
}

TEST_F(Decor, DelayedActivationRevealsEveryChildAtOnceAfterALongDelay) {
  for (int i = 0; i < 5; ++i) world.CreateGameObject("Child", &object.transform());
  DealyedActivation& reveal = object.AddComponent<DealyedActivation>();
  reveal.delay = 1;
  object.SetActive(true);
  Frames(1);
  EXPECT_EQ(reveal.childs.size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_FALSE(object.transform().GetChild(i).gameObject().activeSelf());
  // Sixteen frames make exactly 1 s, and the children are still waiting; the next two frames take
  // the reveal past its delay.
  Frames(15);
  EXPECT_EQ(reveal.childs.size(), 5u);
  Frames(2);
  EXPECT_TRUE(reveal.childs.empty());
  for (std::size_t i = 0; i < 5; ++i) EXPECT_TRUE(object.transform().GetChild(i).gameObject().activeSelf());

  // The shared generator now follows from the last reveal's seed.
  const float next = Random::value();
  // The same number after InitState(4) shows that the last of the five reveals, index 4 when
  // counted from 0, left the generator freshly seeded with 4.
  Random::InitState(4);
  EXPECT_EQ(next, Random::value());
}

TEST_F(Decor, DelayedActivationRevealsOneChildPerWaitWhenTheDelayIsUnderHalfAFrame) {
  for (int i = 0; i < 4; ++i) world.CreateGameObject("Child", &object.transform());
  DealyedActivation& reveal = object.AddComponent<DealyedActivation>();
  reveal.delay = 0.02f;
  object.SetActive(true);
  Frames(1);
  std::vector<std::size_t> left;
  for (int i = 0; i < 5; ++i) {
    Frames(1);
    left.push_back(reveal.childs.size());
  }
  // The delay of 0.02 s is shorter than half a frame of 0.0625 s, and then each frame lets out one
  // child; the second 0 covers a frame with none left.
  EXPECT_EQ(left, (std::vector<std::size_t>{3, 2, 1, 0, 0}));
}

TEST_F(Decor, LookAtFacesTheWayTheCameraFaces) {
  GameObject& eye = world.CreateGameObject("Main Camera", nullptr, false);
  eye.tag = "MainCamera";
  eye.transform().SetRotation(Quaternion::Euler(50, 30, 0));
  eye.AddComponent<Camera>();
  eye.SetActive(true);
  object.AddComponent<LookAt>();
  object.transform().SetPosition({4, 0, 4});
  object.SetActive(true);
  Frames(1);
  const Vector3 facing = Turned(motion::kForward);
  const Vector3 wanted = eye.transform().rotation() * motion::kForward;
  // The object takes the camera's direction instead of pointing at the camera. Comparing forward
  // and up together also fixes the roll, which forward alone would leave open.
  EXPECT_NEAR(motion::Angle(facing, wanted), 0, 0.05f);
  EXPECT_NEAR(motion::Angle(Turned(motion::kUp), eye.transform().rotation() * motion::kUp), 0, 0.05f);
}

TEST_F(Decor, AnAnimationEventHidesItsObject) {
  Animator& animator = object.AddComponent<Animator>();
  object.AddComponent<AnimationEvents>();
  auto clip = std::make_shared<AnimationClip>();
  clip->keys = {{0, {0, 0, 0}, {}}, {1, {1, 0, 0}, {}}};
  clip->events = {{0.5f, "SetSelfInactive"}};
  clip->length = 1;
  object.SetActive(true);
  animator.Play(clip);
  // Seven frames reach 0.4375 s, just before the event at 0.5 s; two more reach 0.5625 s, just
  // past it.
  Frames(7);
  EXPECT_TRUE(object.activeSelf());
  Frames(2);
  EXPECT_FALSE(object.activeSelf());
}

}  // namespace
}  // namespace omnibus
