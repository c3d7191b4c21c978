// The frame clock: scaled and unscaled deltas, the 1/3 s cap, and fixed steps per frame.

#include "platform/core/World.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <vector>

namespace omnibus {
namespace {

// Runs a World with chosen frame lengths and time scales and compares what the clock reports. Two
// tests are tables with a new World for each row, so neither the time scale nor leftover fixed
// time passes from one row to the next. StepCounter sits on an object in that World and records
// the number of fixed steps, along with the delta seen inside each kind of update. The last test
// covers the calls that must throw and leave the clock as it was.
struct StepCounter : Behaviour {
  void FixedUpdate() override {
    ++steps;
    deltaInFixedUpdate = Time::deltaTime();
  }
  void Update() override { deltaInUpdate = Time::deltaTime(); }
  int steps = 0;
  float deltaInFixedUpdate = 0;
  float deltaInUpdate = 0;
};

// One row: a constant frame length and the fixed steps expected in each successive frame. Time
// that does not fill a 0.02 s step carries over: frames of 0.05 s give 2 steps with 0.01 s left,
// then 3 from 0.06 s.
struct StepsCase {
  double frameSeconds;
  float timeScale;
  std::vector<int> stepsPerFrame;
};

TEST(Time, FixedStepsPerFrame) {
  // The cap comes before the scale: 0.5 s at scale 2 becomes 1/3 s, then 2/3 s of game time, or
  // 33.33 steps, hence 33, 33 and 34.
  const std::vector<StepsCase> cases = {
      {0.02, 1, {1, 1, 1}},
      {0.01, 1, {0, 1, 0, 1}},
      {0.05, 1, {2, 3, 2, 3}},
      {0.1, 1, {5, 5, 5}},
      {0.02, 2, {2, 2}},
      {0.01, 0.5f, {0, 0, 0, 1}},
      {0.1, 0, {0, 0, 0}},
      // A long frame is capped at 1/3 s of game time: 16.67 steps per frame on average.
      {5.0, 1, {16, 17, 17, 16}},
      {0.5, 2, {33, 33, 34}},
  };
  for (const StepsCase& c : cases) {
    World world;
    StepCounter& counter = world.CreateGameObject().AddComponent<StepCounter>();
    world.Frame(0);  // Start runs; fixed steps begin with the next frame
    Time::SetTimeScale(c.timeScale);
    std::vector<int> steps;
    for (std::size_t i = 0; i < c.stepsPerFrame.size(); ++i) {
      // Reset so that each entry is the count of one frame and not a running total.
      counter.steps = 0;
      world.Frame(c.frameSeconds);
      steps.push_back(counter.steps);
    }
    EXPECT_EQ(steps, c.stepsPerFrame) << c.frameSeconds << " s at scale " << c.timeScale;
  }
}

struct DeltaCase {
  double frameSeconds;
  float timeScale;
  float deltaTime;
  float unscaledDeltaTime;
};

TEST(Time, DeltasAreCappedAndScaledButRealTimeIsNot) {
  const std::vector<DeltaCase> cases = {
      {0.25, 1, 0.25f, 0.25f},
      {0.25, 2, 0.5f, 0.25f},
      {0.25, 0, 0.0f, 0.25f},
      {2.0, 1, Time::kMaximumDeltaTime, 2.0f},   // a stall: game time is capped
      {2.0, 0.5f, Time::kMaximumDeltaTime / 2, 2.0f},
  };
  for (const DeltaCase& c : cases) {
    World world;
    Time::SetTimeScale(c.timeScale);
    world.Frame(c.frameSeconds);
    // The second identical frame shows that the totals add up while the deltas stay those of one
    // frame. A 2 s frame at scale 0.5 gives a delta of 1/6 s and a game time of 1/3 s, but 4 s of
    // real time.
    world.Frame(c.frameSeconds);
    EXPECT_FLOAT_EQ(Time::deltaTime(), c.deltaTime) << c.frameSeconds << " s at " << c.timeScale;
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), c.unscaledDeltaTime);
    EXPECT_FLOAT_EQ(Time::time(), 2 * c.deltaTime);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 2 * c.unscaledDeltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledTime(), 2 * c.unscaledDeltaTime);
    EXPECT_EQ(Time::frameCount(), 2);
  }
}

TEST(Time, DeltaTimeIsTheFixedStepInsideFixedUpdate) {
  World world;
  StepCounter& counter = world.CreateGameObject().AddComponent<StepCounter>();
  world.Frame(0);
  world.Frame(0.05);
  EXPECT_FLOAT_EQ(counter.deltaInFixedUpdate, Time::fixedDeltaTime());
  EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(counter.deltaInUpdate, 0.05f);
  // The 0.05 s frame holds two whole steps, so fixed time stops at 0.04 s, behind the frame's own
  // time.
  EXPECT_FLOAT_EQ(Time::fixedTime(), 0.04f);
}

TEST(Time, RejectsWhatWouldBreakTheClock) {
  // Has to come before the World is made, since the clock can be read once one exists.
  EXPECT_THROW(Time::time(), std::logic_error);  // no World
  World world;
  EXPECT_EQ(Time::frameCount(), 0);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_THROW(Time::SetTimeScale(-0.5f), std::invalid_argument);
  EXPECT_THROW(Time::SetTimeScale(std::numeric_limits<float>::infinity()), std::invalid_argument);
  EXPECT_THROW(world.Frame(-0.01), std::invalid_argument);
  EXPECT_THROW(world.Frame(std::nan("")), std::invalid_argument);
  // The rejected calls changed nothing: the scale is still 1 and no frame was counted.
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(Time::frameCount(), 0);
}

}  // namespace
}  // namespace omnibus
