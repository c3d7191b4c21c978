// Resumable routines: what they wait on, and what stops them.

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/routine/Routine.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus {
namespace {

using Trace = std::vector<std::string>;

struct Host : Behaviour {
  // Without a trace the host stays silent and serves only to own routines.
  explicit Host(Trace* trace = nullptr) : trace(trace) {}
  void Update() override {
    if (trace) trace->push_back("Update");
  }
  void FixedUpdate() override {
    if (trace) trace->push_back("FixedUpdate");
  }
  Trace* trace;
};

/// Counts how many are alive, to see a routine's frame being destroyed.
struct Sentinel {
  explicit Sentinel(int& alive) : alive(alive) { ++alive; }
  ~Sentinel() { --alive; }
  // A copy would lower the count on its end without having raised it.
  Sentinel(const Sentinel&) = delete;
  Sentinel& operator=(const Sentinel&) = delete;
  int& alive;
};

Routine Steps(Trace& trace, int& alive, int steps) {
  // A local of the coroutine, so it ends both when the body finishes and when the suspended frame
  // is destroyed early.
  const Sentinel sentinel(alive);
  for (int i = 1; i <= steps; ++i) {
    trace.push_back("step " + std::to_string(i));
    // One wait follows each step, so "end" comes only one frame after the last step: with 2 steps,
    // on the second frame.
    co_await NextFrame{};
  }
  trace.push_back("end");
}

TEST(Routine, RunsToItsFirstWaitAtOnceThenOncePerFrameAfterUpdate) {
  World world;
  Trace trace;
  int alive = 0;
  Host& host = world.CreateGameObject().AddComponent<Host>(&trace);
  const RoutineHandle handle = host.StartCoroutine(Steps(trace, alive, 2));
  // The first step is logged before any frame has run: StartCoroutine itself runs the body up to
  // its first wait.
  EXPECT_EQ(trace, (Trace{"step 1"}));
  EXPECT_TRUE(handle.valid());
  world.Frame(0.001);  // too short for a fixed step
  world.Frame(0.001);
  EXPECT_EQ(trace, (Trace{"step 1", "Update", "step 2", "Update", "end"}));
  // The routine ran off its end, which makes the handle invalid without any stop call.
  EXPECT_FALSE(handle.valid());
  EXPECT_EQ(alive, 0);
}

struct StartsInUpdate : Behaviour {
  explicit StartsInUpdate(Trace& trace) : trace(trace) {}
  void Update() override {
    trace.push_back("Update");
    // Starts the routine in the first Update only; later ones would add further copies to the
    // trace.
    if (!started) {
      started = true;
      StartCoroutine(Waits(trace));
    }
  }
  static Routine Waits(Trace& trace) {
    co_await NextFrame{};
    trace.push_back("after NextFrame");
    // Zero seconds have already passed when this wait begins, yet it must still hold until the
    // next frame.
    co_await WaitForSeconds{0};
    trace.push_back("after 0 s");
  }
  Trace& trace;
  bool started = false;
};

TEST(Routine, AWaitBegunInAFrameNeverEndsInIt) {
  World world;
  Trace trace;
  world.CreateGameObject().AddComponent<StartsInUpdate>(trace);
  for (int i = 0; i < 3; ++i) world.Frame(0.001);
  // Frame 1 starts the routine after "Update" and leaves it waiting. Frame 2 ends the NextFrame
  // wait and begins the 0 s one, which ends in frame 3.
  EXPECT_EQ(trace, (Trace{"Update", "Update", "after NextFrame", "Update", "after 0 s"}));
}

Routine WaitThenMark(RoutineWait wait, bool& done) {
  // The two clocks have separate awaitable types, so the kind in the table has to be turned into
  // one of them here.
  if (wait.kind == RoutineWait::Kind::kGameSeconds) {
    co_await WaitForSeconds{wait.seconds};
  } else {
    co_await WaitForSecondsRealtime{wait.seconds};
  }
  done = true;
}

struct WaitCase {
  RoutineWait wait;
  float timeScale;
  double frameSeconds;
  int resumesInFrame;  ///< 0: not within 12 frames
};

TEST(Routine, GameTimeWaitsFollowTheScaleRealTimeWaitsDoNot) {
  using Kind = RoutineWait::Kind;
  // At scale 2 a frame of 0.25 s adds 0.5 game seconds, so 1 s takes 2 frames; at scale 0 it never
  // passes. The 0.3 s case must end on frame 3 even though sums of 0.1 are not exact in binary.
  const std::vector<WaitCase> cases = {
      {{Kind::kGameSeconds, 1.0f}, 1, 0.25, 4},
      {{Kind::kGameSeconds, 1.0f}, 2, 0.25, 2},
      {{Kind::kGameSeconds, 1.0f}, 0, 0.25, 0},
      {{Kind::kGameSeconds, 0.0f}, 1, 0.25, 1},  // never within the frame that started it
      {{Kind::kGameSeconds, 0.3f}, 1, 0.1, 3},
      {{Kind::kRealSeconds, 1.0f}, 0, 0.25, 4},
      {{Kind::kRealSeconds, 1.0f}, 2, 0.25, 4},
      {{Kind::kRealSeconds, 1.0f}, 1, 3.0, 1},   // real time is not capped
  };
  for (const WaitCase& c : cases) {
    World world;
    Host& host = world.CreateGameObject().AddComponent<Host>();
    // Set before the routine starts, so the whole wait runs at one scale.
    Time::SetTimeScale(c.timeScale);
    bool done = false;
    host.StartCoroutine(WaitThenMark(c.wait, done));
    int frame = 0;
    // Stops at the frame that resumed the routine; if none of the 12 does, frame keeps its 0,
    // which the table uses for "not resumed".
    for (int i = 1; i <= 12 && !done; ++i) {
      world.Frame(c.frameSeconds);
      if (done) frame = i;
    }
    EXPECT_EQ(frame, c.resumesInFrame)
        << (c.wait.kind == Kind::kGameSeconds ? "game " : "real ") << c.wait.seconds
        << " s at scale " << c.timeScale << ", frames of " << c.frameSeconds;
  }
}

Routine EveryFixedStep(Trace& trace) {
  // Has no end of its own, so it lasts until it is stopped or its host goes.
  for (;;) {
    co_await WaitForFixedUpdate{};
    // Cutting "0.020000" to four characters gives "0.02", which shows that deltaTime reads as the
    // fixed step during this phase.
    trace.push_back("after fixed " + std::to_string(Time::deltaTime()).substr(0, 4));
  }
}

TEST(Routine, FixedStepWaitsResumeAfterEachStepsFixedUpdates) {
  World world;
  Trace trace;
  Host& host = world.CreateGameObject().AddComponent<Host>(&trace);
  world.Frame(0);
  host.StartCoroutine(EveryFixedStep(trace));
  world.Frame(0.04);
  // The first "Update" is from the empty frame before the start. The 0.04 s frame then holds two
  // steps of 0.02, each with its FixedUpdate before the routine, and its own Update last.
  EXPECT_EQ(trace, (Trace{"Update", "FixedUpdate", "after fixed 0.02", "FixedUpdate",
                          "after fixed 0.02", "Update"}));
  trace.clear();
  Time::SetTimeScale(0);
  world.Frame(0.04);
  // At scale 0 no fixed step comes due, so the routine stays waiting while Update still runs.
  EXPECT_EQ(trace, (Trace{"Update"}));
}

TEST(Routine, StoppedByDeactivationNotByDisabling) {
  World world;
  Trace trace;
  int alive = 0;
  GameObject& object = world.CreateGameObject();
  Host& host = object.AddComponent<Host>();
  const RoutineHandle handle = host.StartCoroutine(Steps(trace, alive, 10));
  // Only the component is disabled; the object stays active, so "step 2" still arrives.
  host.SetEnabled(false);
  world.Frame(0.01);
  EXPECT_EQ(trace, (Trace{"step 1", "step 2"}));

  object.SetActive(false);
  EXPECT_EQ(alive, 0);  // its frame is gone at once
  EXPECT_FALSE(handle.valid());
  object.SetActive(true);
  host.SetEnabled(true);
  world.Frame(0.01);
  // Switching object and host back on does not revive the routine; it would have to be started
  // again.
  EXPECT_EQ(trace.size(), 2u);
}

TEST(Routine, DeactivatingAParentStopsTheChildrensRoutines) {
  World world;
  Trace trace;
  int alive = 0;
  GameObject& parent = world.CreateGameObject("P");
  Host& child = world.CreateGameObject("C", &parent.transform()).AddComponent<Host>();
  child.StartCoroutine(Steps(trace, alive, 10));
  // Only the parent is switched off. The child stops because it is no longer active in the
  // hierarchy.
  parent.SetActive(false);
  EXPECT_EQ(alive, 0);
}

TEST(Routine, StoppedWhenTheObjectIsDestroyed) {
  World world;
  Trace trace;
  int alive = 0;
  GameObject& object = world.CreateGameObject();
  object.AddComponent<Host>().StartCoroutine(Steps(trace, alive, 10));
  Destroy(object);
  world.Frame(0.01);  // pending destruction: not resumed, then torn down
  EXPECT_EQ(trace, (Trace{"step 1"}));
  EXPECT_EQ(alive, 0);
}

TEST(Routine, StartingOnAnInactiveObjectWarnsAndRunsNothing) {
  World world;
  Trace trace;
  int alive = 0;
  std::vector<std::string> warnings;
  // Keeps warnings only, so other log levels cannot upset the count below.
  Log::SetSink([&warnings](LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) warnings.emplace_back(message);
  });
  GameObject& object = world.CreateGameObject("Depot", nullptr, false);
  const RoutineHandle handle = object.AddComponent<Host>().StartCoroutine(Steps(trace, alive, 1));
  // The sink refers to a local vector, so it is removed before the test can end.
  Log::SetSink({});
  EXPECT_FALSE(handle.valid());
  // Not even "step 1" was logged: calling Steps only creates the routine, and its body waits for
  // StartCoroutine to run it.
  EXPECT_TRUE(trace.empty());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Depot"), std::string::npos);
}

TEST(Routine, HandlesStopOnceAndOutliveTheirRoutine) {
  // Lives outside the block so that it can be asked once the world and its routines are gone.
  RoutineHandle outlived;
  {
    World world;
    Trace trace;
    int alive = 0;
    Host& host = world.CreateGameObject().AddComponent<Host>();
    Host& other = world.CreateGameObject().AddComponent<Host>();
    const RoutineHandle first = host.StartCoroutine(Steps(trace, alive, 10));
    const RoutineHandle second = host.StartCoroutine(Steps(trace, alive, 10));
    outlived = host.StartCoroutine(Steps(trace, alive, 10));
    EXPECT_FALSE(RoutineHandle{}.valid());

    other.StopCoroutine(first);  // not other's routine
    EXPECT_TRUE(first.valid());
    host.StopCoroutine(first);
    // Stopping a routine that has already ended does nothing.
    host.StopCoroutine(first);
    EXPECT_FALSE(first.valid());
    EXPECT_TRUE(second.valid());
    // The second and third routines remain; stopping one leaves its host's others alone.
    EXPECT_EQ(alive, 2);

    host.StopAllCoroutines();
    EXPECT_EQ(alive, 0);
    outlived = host.StartCoroutine(Steps(trace, alive, 10));
  }
  EXPECT_FALSE(outlived.valid());
}

Routine Child(Trace& trace, int& alive) {
  const Sentinel sentinel(alive);
  trace.push_back("child begins");
  co_await NextFrame{};
  co_await NextFrame{};
  trace.push_back("child ends");
}

Routine Parent(Trace& trace, int& alive) {
  const Sentinel sentinel(alive);
  trace.push_back("parent begins");
  // Runs the child at once up to its first wait, then holds the parent until the child has
  // finished.
  co_await Child(trace, alive);
  trace.push_back("parent resumes");
  co_await NextFrame{};
  trace.push_back("parent ends");
}

TEST(Routine, AwaitingARoutineRunsItToTheEndFirst) {
  World world;
  Trace trace;
  int alive = 0;
  Host& host = world.CreateGameObject().AddComponent<Host>();
  host.StartCoroutine(Parent(trace, alive));
  EXPECT_EQ(trace, (Trace{"parent begins", "child begins"}));
  world.Frame(0.01);
  world.Frame(0.01);
  // The child's second wait ends in this frame, and the parent goes on in the same frame rather
  // than one later.
  EXPECT_EQ(trace.back(), "parent resumes");
  // The child's frame is already gone, while the parent waits once more.
  EXPECT_EQ(alive, 1);
  world.Frame(0.01);
  EXPECT_EQ(trace, (Trace{"parent begins", "child begins", "child ends", "parent resumes",
                          "parent ends"}));
  EXPECT_EQ(alive, 0);
}

TEST(Routine, StoppingAParentDestroysTheRoutineItAwaits) {
  World world;
  Trace trace;
  int alive = 0;
  Host& host = world.CreateGameObject().AddComponent<Host>();
  const RoutineHandle handle = host.StartCoroutine(Parent(trace, alive));
  EXPECT_EQ(alive, 2);
  // The handle names only the parent, but the child's frame belongs to the await and goes with it,
  // taking the count from 2 to 0.
  host.StopCoroutine(handle);
  EXPECT_EQ(alive, 0);
  world.Frame(0.01);
  EXPECT_EQ(trace.size(), 2u);
}

Routine DeactivateOwnObject(GameObject& object, Trace& trace, int& alive) {
  const Sentinel sentinel(alive);
  co_await NextFrame{};
  // The body is running at this point, so its frame cannot be destroyed under it; the stop takes
  // effect when it next suspends.
  object.SetActive(false);
  trace.push_back("runs on to its next wait");
  co_await NextFrame{};
  trace.push_back("never");
}

TEST(Routine, ARoutineThatDeactivatesItsObjectEndsAtItsNextWait) {
  World world;
  Trace trace;
  int alive = 0;
  GameObject& object = world.CreateGameObject();
  object.AddComponent<Host>().StartCoroutine(DeactivateOwnObject(object, trace, alive));
  world.Frame(0.01);
  EXPECT_EQ(alive, 0);
  // Coming back active does not resume it, so "never" stays out of the trace.
  object.SetActive(true);
  world.Frame(0.01);
  EXPECT_EQ(trace, (Trace{"runs on to its next wait"}));
}

Routine Throws(int& alive) {
  const Sentinel sentinel(alive);
  // Without this wait the exception would be thrown while StartCoroutine runs the body, not from a
  // frame.
  co_await NextFrame{};
  throw std::runtime_error("bus broke down");
}

TEST(Routine, AnExceptionLeavesThroughFrameAndEndsTheRoutine) {
  World world;
  int alive = 0;
  Host& host = world.CreateGameObject().AddComponent<Host>();
  const RoutineHandle handle = host.StartCoroutine(Throws(alive));
  EXPECT_THROW(world.Frame(0.01), std::runtime_error);
  EXPECT_FALSE(handle.valid());
  // The sentinel was destroyed as the exception unwound the routine.
  EXPECT_EQ(alive, 0);
  // A further frame must run without throwing again: the failed routine is no longer scheduled.
  world.Frame(0.01);
}

}  // namespace
}  // namespace omnibus
