// Delayed and repeating calls on game time.

#include "platform/core/World.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus {
namespace {

// Adds nothing to Behaviour; it only gives the tests a concrete component on which to schedule
// calls.
struct Caller : Behaviour {};

/// The frame (1-based) in which `fired` first became true, or 0 if not within `limit`.
template <class Fired>
int FrameWhen(World& world, double frameSeconds, Fired fired, int limit = 20) {
  for (int frame = 1; frame <= limit; ++frame) {
    world.Frame(frameSeconds);
    // Returns at once, so no further frames run after the one that is reported.
    if (fired()) return frame;
  }
  return 0;
}

// One delay with the time scale and frame length it runs under, and the 1-based frame in which the
// call is expected.
struct DelayCase {
  float timeScale;
  double frameSeconds;
  float delay;
  int firesInFrame;  ///< 0: never
};

TEST(Invoke, RunsOnGameTime) {
  // A frame advances game time by its length times the scale. At scale 2 a frame of 0.25 s counts
  // as 0.5 s, so a delay of 1 s is reached in frame 2; at scale 0.5 it takes eight frames. At
  // scale 0 game time stands still and the call stays pending through all the frames that are
  // tried. A delay of zero still waits for the next frame.
  const std::vector<DelayCase> cases = {
      {1, 0.25, 1.0f, 4},
      {2, 0.25, 1.0f, 2},
      {0.5f, 0.25, 1.0f, 8},
      {0, 0.25, 0.5f, 0},
      {1, 0.1, 0.3f, 3},     // 0.3f is not exactly 0.3: it still falls due in frame 3
      {1, 2.0, 1.0f, 3},     // a stall counts as 1/3 s of game time
      {1, 0.25, 0.0f, 1},
  };
  for (const DelayCase& c : cases) {
    World world;
    Caller& caller = world.CreateGameObject().AddComponent<Caller>();
    Time::SetTimeScale(c.timeScale);
    bool fired = false;
    caller.Invoke("Go", [&fired] { fired = true; }, c.delay);
    EXPECT_EQ(FrameWhen(world, c.frameSeconds, [&fired] { return fired; }), c.firesInFrame)
        << "delay " << c.delay << " at scale " << c.timeScale << ", frames of " << c.frameSeconds;
  }
}

// The first call is due at 0.5 s and the others every 0.25 s after it. The first frame ends at
// 0.25 s and runs none, and the next three run one each. At triple speed a frame covers three due
// times, for example 1.25, 1.5 and 1.75 s, and all three calls are made up within that frame.
TEST(Invoke, RepeatingRunsAsOftenAsItFellDue) {
  World world;
  Caller& caller = world.CreateGameObject().AddComponent<Caller>();
  int calls = 0;
  caller.InvokeRepeating("Tick", [&calls] { ++calls; }, 0.5f, 0.25f);
  std::vector<int> perFrame;
  for (const double frame : {0.25, 0.25, 0.25, 0.25}) {
    // Reset before each frame, so the list holds calls per frame and not a running total.
    calls = 0;
    world.Frame(frame);
    perFrame.push_back(calls);
  }
  Time::SetTimeScale(3);  // 0.75 s of game time per frame
  for (int i = 0; i < 2; ++i) {
    calls = 0;
    world.Frame(0.25);
    perFrame.push_back(calls);
  }
  EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 1, 3, 3}));
  EXPECT_TRUE(caller.IsInvoking("Tick"));
}

// Names are scoped to the behaviour that scheduled the call, so cancelling "Spawn" on one caller
// leaves the call of the same name on the other.
TEST(Invoke, CancelByNameOrAll) {
  World world;
  Caller& caller = world.CreateGameObject().AddComponent<Caller>();
  Caller& other = world.CreateGameObject().AddComponent<Caller>();
  std::vector<std::string> calls;
  const auto record = [&calls](std::string what) { return [&calls, what] { calls.push_back(what); }; };
  caller.Invoke("Spawn", record("Spawn 1"), 0.1f);
  caller.Invoke("Spawn", record("Spawn 2"), 0.2f);
  caller.Invoke("Leave", record("Leave"), 0.3f);
  other.Invoke("Spawn", record("other Spawn"), 0.4f);

  // Removes both pending calls of this name, although they have different due times.
  caller.CancelInvoke("Spawn");
  EXPECT_FALSE(caller.IsInvoking("Spawn"));
  EXPECT_TRUE(caller.IsInvoking("Leave"));
  EXPECT_TRUE(other.IsInvoking("Spawn"));
  // Two frames bring game time to 0.5 s, past all four due times, so a cancelled call that was
  // still queued would show up in the list.
  world.Frame(0.25);
  world.Frame(0.25);
  EXPECT_EQ(calls, (std::vector<std::string>{"Leave", "other Spawn"}));

  caller.InvokeRepeating("A", record("A"), 0.1f, 0.1f);
  caller.Invoke("B", record("B"), 0.1f);
  // Without a name it drops everything this behaviour has pending, single and repeating alike.
  caller.CancelInvoke();
  EXPECT_FALSE(caller.IsInvoking());
  world.Frame(0.25);
  EXPECT_EQ(calls.size(), 2u);
}

// The call falls due at 0, 0.1 and 0.2 s, all within the first frame of 0.3 s. The second run
// cancels the series, so the remaining repetitions must be dropped even while that frame is still
// working through what is due.
TEST(Invoke, ACallCanCancelItsOwnRepetition) {
  World world;
  Caller& caller = world.CreateGameObject().AddComponent<Caller>();
  int calls = 0;
  caller.InvokeRepeating("Tick", [&] {
    if (++calls == 2) caller.CancelInvoke("Tick");
  }, 0, 0.1f);
  world.Frame(0.3);
  world.Frame(0.3);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(caller.IsInvoking());
}

// Calls are scheduled in the order 0.2, 0.3 and 0.1 s and on two behaviours, yet they run by due
// time across both.
TEST(Invoke, DueCallsRunInDueTimeOrderAndNewOnesWaitForTheNextFrame) {
  World world;
  Caller& first = world.CreateGameObject().AddComponent<Caller>();
  Caller& second = world.CreateGameObject().AddComponent<Caller>();
  std::vector<std::string> calls;
  second.Invoke("Late", [&] { calls.push_back("second 0.2"); }, 0.2f);
  first.Invoke("Later", [&] { calls.push_back("first 0.3"); }, 0.3f);
  first.Invoke("Early", [&] {
    calls.push_back("first 0.1");
    // Due immediately, but scheduled while due calls are being run, so it is held back until the
    // next frame. Otherwise a call that keeps rescheduling itself with no delay would never let
    // the frame end.
    second.Invoke("Now", [&] { calls.push_back("second again"); }, 0);
  }, 0.1f);
  world.Frame(0.3);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 0.1", "second 0.2", "first 0.3"}));
  world.Frame(0.01);
  EXPECT_EQ(calls.back(), "second again");
}

TEST(Invoke, CallsDueAtTheSameTimeRunInTheOrderFirstScheduled) {
  // Many callers on a few due times, single and repeating, scheduled out of time order: every
  // call runs in (due time, scheduling order), repetitions keeping their first place. One call
  // cancels a later one due at the same moment, and one schedules a call that is cancelled
  // before its frame comes.
  World world;
  std::vector<Caller*> callers;
  for (int i = 0; i < 40; ++i) callers.push_back(&world.CreateGameObject().AddComponent<Caller>());
  // One run of a call. The order is the index of its caller, which is also its place in the
  // scheduling sequence, because the callers schedule one after another.
  struct Firing {
    double time;
    int order;
    bool operator==(const Firing&) const = default;
  };
  std::vector<Firing> fired;
  std::vector<Firing> expected;
  // Delays and rates are multiples of a quarter second, which floating point represents exactly,
  // so repeated addition gives due times that are truly equal and the ties under test really
  // occur.
  constexpr float kDelays[] = {0.5f, 0.25f, 0.75f};
  constexpr float kRates[] = {0, 0.25f, 0.5f, 0};
  constexpr int kCancelled = 33;
  constexpr int kCanceller = 3;
  for (int i = 0; i < 40; ++i) {
    const float delay = kDelays[(i * 7) % 3];
    const float rate = kRates[(i * 5) % 4];
    const auto record = [&fired, &world, i] { fired.push_back({world.clock().time(), i}); };
    if (rate > 0) {
      callers[i]->InvokeRepeating("Tick", record, delay, rate);
      // Lists each repetition up to 1.5 s, the time reached by the six frames of 0.25 s below.
      // Caller 1, for example, has delay 0.25 and rate 0.25 and contributes six entries. The
      // cancelled caller contributes none.
      for (double t = delay; t <= 1.5 && i != kCancelled; t += rate) expected.push_back({t, i});
    } else if (i == kCanceller) {
      callers[i]->Invoke("Once", [&, record] {
        record();
        // Both callers are first due at 0.5 s and the canceller was scheduled earlier, so it runs
        // first and must stop the other from firing at that same moment.
        callers[kCancelled]->CancelInvoke();
        // If this call survived its cancellation, it would add an entry of -1 and upset both the
        // count and the order.
        callers[0]->Invoke("Orphan", [&fired] { fired.push_back({-1, -1}); }, 0);
        callers[0]->CancelInvoke("Orphan");
      }, delay);
      expected.push_back({delay, i});
    } else {
      callers[i]->Invoke("Once", record, delay);
      if (i != kCancelled) expected.push_back({delay, i});
    }
  }
  // Guards the scenario against changes to the tables: the canceller and its victim must share a
  // due time, and the victim must be a repeating call. With the present values both start at 0.5 s
  // and the victim repeats every 0.25 s.
  ASSERT_EQ(kDelays[(kCanceller * 7) % 3], kDelays[(kCancelled * 7) % 3]);
  ASSERT_GT(kRates[(kCancelled * 5) % 4], 0);
  // Sorts by time alone. Being stable, it leaves entries of equal time as they were added, which
  // is by caller index, and so produces the expected tie-breaking.
  std::stable_sort(expected.begin(), expected.end(),
                   [](const Firing& a, const Firing& b) { return a.time < b.time; });
  for (int frame = 0; frame < 6; ++frame) world.Frame(0.25);
  // Fatal on a mismatch, since the loop below uses one index for both lists.
  ASSERT_EQ(fired.size(), expected.size());
  for (std::size_t k = 0; k < fired.size(); ++k) {
    EXPECT_EQ(fired[k].order, expected[k].order) << "call " << k << " at " << expected[k].time;
  }
}

// Disabling the behaviour and deactivating its object each leave the repetition running, one call
// per frame. Destroying the behaviour ends it at once, without waiting for the removal at the end
// of the frame.
TEST(Invoke, FiresWhileDisabledOrInactiveButEndsWithTheBehaviour) {
  World world;
  GameObject& object = world.CreateGameObject();
  Caller& caller = object.AddComponent<Caller>();
  int calls = 0;
  caller.InvokeRepeating("Tick", [&calls] { ++calls; }, 0.1f, 0.1f);
  caller.SetEnabled(false);
  world.Frame(0.1);
  object.SetActive(false);
  world.Frame(0.1);
  EXPECT_EQ(calls, 2);

  Destroy(caller);  // due again this frame, but no longer live
  world.Frame(0.1);
  world.Frame(0.1);
  EXPECT_EQ(calls, 2);
}

// A negative delay, an empty callback and a repeat rate of zero are each refused with an
// exception. The last check shows that a refused call leaves nothing scheduled.
TEST(Invoke, RejectsBadArguments) {
  World world;
  Caller& caller = world.CreateGameObject().AddComponent<Caller>();
  EXPECT_THROW(caller.Invoke("X", [] {}, -1), std::invalid_argument);
  EXPECT_THROW(caller.Invoke("X", nullptr, 1), std::invalid_argument);
  EXPECT_THROW(caller.InvokeRepeating("X", [] {}, 0, 0), std::invalid_argument);
  EXPECT_FALSE(caller.IsInvoking());
}

}  // namespace
}  // namespace omnibus
