// Trigger overlaps: enter, stay and exit reach both objects; leaving by deactivation is silent.

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace omnibus::test {
namespace {

using Log = std::vector<std::string>;

// Writes "Name.Enter(otherTag)" and the like for every trigger callback.
struct TriggerLog : Behaviour {
  TriggerLog(Log& log, std::function<void(const std::string&)> hook = {})
      : log_(log), hook_(std::move(hook)) {}
  void OnTriggerEnter(Collider& other) override { Record("Enter", other); }
  void OnTriggerStay(Collider& other) override { Record("Stay", other); }
  void OnTriggerExit(Collider& other) override { Record("Exit", other); }

 private:
  // Puts the receiver's name first and the other object's tag in brackets, so one line shows both
  // who was told and about whom.
  void Record(const std::string& what, Collider& other) {
    log_.push_back(gameObject().name + "." + what + "(" + other.tag() + ")");
    // The entry is already in the log when the hook runs, so a hook that switches the object off
    // does not lose it. Calling an empty std::function would throw, hence the test.
    if (hook_) hook_(what);
  }
  Log& log_;
  std::function<void(const std::string&)> hook_;
};

// A box trigger "Station" at the origin and a ball "Agent" parked outside it, both logging.
struct Triggers {
  // The station is made before the agent, and reports follow creation order, so its line comes
  // first in each expected pair.
  Triggers() {
    GameObject& stationObject = world.CreateGameObject("Station");
    stationObject.tag = "StationEnter";
    station = &stationObject.AddComponent<BoxCollider>();
    // Spans -1 to 1 on each axis. The agent's ball has radius 0.5, so at x = 5 it is well clear
    // and at x = 0.5 it overlaps.
    station->size = {2, 2, 2};
    station->isTrigger = true;
    stationObject.AddComponent<TriggerLog>(log);

    GameObject& agentObject = world.CreateGameObject("Agent");
    agentObject.tag = "Player";
    // Left solid: one trigger in a pair is enough for both objects to be told.
    agent = &agentObject.AddComponent<SphereCollider>();
    agentObject.transform().localPosition = kOutside;
    agentObject.AddComponent<TriggerLog>(log);
  }
  // A frame exactly one fixed step long, so that each call samples the overlaps once.
  void Step() { world.Frame(Time::fixedDeltaTime()); }
  // Only writes the position, relative to the parent if there is one; overlaps are not looked at
  // until the next step.
  void MoveAgent(Vector3 where) { agent->transform().localPosition = where; }
  // Hands over the entries and leaves the log empty, so each check sees only what happened since
  // the last one.
  Log Take() { return std::exchange(log, {}); }

  static constexpr Vector3 kInside{0.5f, 0, 0};
  static constexpr Vector3 kOutside{5, 0, 0};

  // Declared before the world because members are destroyed in reverse order: the behaviours hold
  // a reference to this log and must go first.
  Log log;
  World world;
  BoxCollider* station;
  SphereCollider* agent;
};

TEST(Trigger, EnterStayExitReachBothObjects) {
  Triggers t;
  t.Step();
  EXPECT_TRUE(t.Take().empty());
  t.MoveAgent(Triggers::kInside);
  t.Step();
  EXPECT_EQ(t.Take(), (Log{"Station.Enter(Player)", "Agent.Enter(StationEnter)"}));
  t.Step();
  t.Step();
  // Two steps give two rounds of Stay. The step that reported Enter gave no Stay of its own.
  EXPECT_EQ(t.Take(), (Log{"Station.Stay(Player)", "Agent.Stay(StationEnter)",
                           "Station.Stay(Player)", "Agent.Stay(StationEnter)"}));
  t.MoveAgent(Triggers::kOutside);
  t.Step();
  EXPECT_EQ(t.Take(), (Log{"Station.Exit(Player)", "Agent.Exit(StationEnter)"}));
  t.Step();
  EXPECT_TRUE(t.Take().empty());
}

TEST(Trigger, SamplesOnlyAtTheFixedStep) {
  Triggers t;
  // In and out between two steps: never seen.
  t.MoveAgent(Triggers::kInside);
  t.MoveAgent(Triggers::kOutside);
  t.Step();
  EXPECT_TRUE(t.Take().empty());
  // Inside at one step only: entered there, left at the next, no stay between.
  t.MoveAgent(Triggers::kInside);
  t.Step();
  t.MoveAgent(Triggers::kOutside);
  t.Step();
  EXPECT_EQ(t.Take(), (Log{"Station.Enter(Player)", "Agent.Enter(StationEnter)",
                           "Station.Exit(Player)", "Agent.Exit(StationEnter)"}));
  // No step at all in a frame too short for one: the overlap waits for the next step.
  t.MoveAgent(Triggers::kInside);
  t.world.Frame(0.001);
  EXPECT_TRUE(t.Take().empty());
}

TEST(Trigger, LeavingByDeactivationIsSilent) {
  struct Case {
    std::string name;
    // Takes one side out of the pair without moving it, so the positions still overlap afterwards.
    std::function<void(Triggers&)> leave;
    std::function<void(Triggers&)> comeBack;  ///< Brings the same pair back while overlapping.
  };
  const std::vector<Case> cases{
      {"agent deactivated", [](Triggers& t) { t.agent->gameObject().SetActive(false); },
       [](Triggers& t) { t.agent->gameObject().SetActive(true); }},
      {"station deactivated", [](Triggers& t) { t.station->gameObject().SetActive(false); },
       [](Triggers& t) { t.station->gameObject().SetActive(true); }},
      {"agent's collider disabled", [](Triggers& t) { t.agent->SetEnabled(false); },
       [](Triggers& t) { t.agent->SetEnabled(true); }},
      {"agent destroyed", [](Triggers& t) { Destroy(t.agent->gameObject()); }, nullptr},
  };
  for (const Case& c : cases) {
    Triggers t;
    t.MoveAgent(Triggers::kInside);
    t.Step();
    t.Take();
    c.leave(t);
    t.Step();
    t.Step();
    EXPECT_TRUE(t.Take().empty()) << c.name;
    // Silence alone would not show that the pair was dropped; a remembered pair would come back as
    // Stay instead of Enter.
    EXPECT_EQ(t.world.system<PhysicsSystem>().overlapCount(), 0u) << c.name;
    // A destroyed agent cannot be brought back, so that case ends here.
    if (!c.comeBack) continue;
    const Log entered{"Station.Enter(Player)", "Agent.Enter(StationEnter)"};
    c.comeBack(t);
    t.Step();
    EXPECT_EQ(t.Take(), entered) << c.name;
    // Away and back between two steps still counts as leaving: the return is a new entry.
    c.leave(t);
    // No step runs between the two calls, so the sampled positions look unchanged. Only noticing
    // the switch itself can turn the next report into Enter rather than Stay.
    c.comeBack(t);
    t.Step();
    EXPECT_EQ(t.Take(), entered) << c.name;
  }
}

TEST(Trigger, AnObjectThatVanishesInsideItsCallbackGetsNoMoreReports) {
  Triggers t;
  // As a passenger does on the station trigger: it goes inactive inside its own callback.
  t.station->gameObject().AddComponent<TriggerLog>(t.log, [&t](const std::string&) {
    t.station->gameObject().SetActive(false);
  });
  t.MoveAgent(Triggers::kInside);
  t.Step();
  t.Step();
  // The two lines come from the station's two logs. The hook then switches the station off, so the
  // agent, next in turn, is not told, and the second step adds nothing.
  EXPECT_EQ(t.Take(), (Log{"Station.Enter(Player)", "Station.Enter(Player)"}));
  t.station->gameObject().SetActive(true);
  // Moved away before any step sees the station active again, so there is no new Enter, and no
  // late Exit for the overlap that ended silently.
  t.MoveAgent(Triggers::kOutside);
  t.Step();
  EXPECT_TRUE(t.Take().empty());
}

TEST(Trigger, WhoTakesPart) {
  struct Case {
    std::string name;
    std::function<void(Triggers&)> arrange;
    Log expected;
  };
  const std::vector<Case> cases{
      {"two solids report nothing", [](Triggers& t) { t.station->isTrigger = false; }, {}},
      {"the agent as trigger with a solid station",
       [](Triggers& t) {
         // With both colliders solid, the ball inside the box still gives no report; the next case
         // shows that either side may be the trigger.
         t.station->isTrigger = false;
         t.agent->isTrigger = true;
       },
       {"Station.Enter(Player)", "Agent.Enter(StationEnter)"}},
      {"a disabled behaviour is skipped, others on its object are not",
       [](Triggers& t) { t.agent->gameObject().GetComponent<TriggerLog>()->SetEnabled(false); },
       {"Station.Enter(Player)"}},
      {"colliders on one object ignore each other",
       [](Triggers& t) {
         t.agent->gameObject().SetActive(false);
         // The new ball sits inside the station's own trigger box, so only their sharing an object
         // keeps them quiet. The agent is switched off to leave no other pair.
         t.station->gameObject().AddComponent<SphereCollider>();
       },
       {}},
      {"a box turned 45 degrees about y misses a ball in its corner's gap",
       [](Triggers& t) {
         t.station->transform().localRotation = Quaternion::Euler(0, 45, 0);
         t.agent->radius = 0.1f;
         // The turned box's face toward the ball is 1 from the origin, and the ball's centre is
         // 1.2 * 1.414 = 1.70 out. The gap of 0.70 exceeds the radius 0.1, so a test on bounds
         // alone would report wrongly.
         t.MoveAgent({1.2f, 0, 1.2f});  // inside the turned box's bounds, outside the box
       },
       {}},
      {"the same ball reaches the turned box along its diagonal",
       [](Triggers& t) {
         t.station->transform().localRotation = Quaternion::Euler(0, 45, 0);
         t.agent->radius = 0.1f;
         // The ball reaches in to x = 1.35, short of the corner at 1.414. An unturned box would
         // end at x = 1 and be missed.
         t.MoveAgent({1.45f, 0, 0});  // the box's corner reaches x = 1.414
       },
       {"Station.Enter(Player)", "Agent.Enter(StationEnter)"}},
      {"a parent's scale grows the ball",
       [](Triggers& t) {
         GameObject& parent = t.world.CreateGameObject("Scaled");
         parent.transform().localScale = {4, 4, 4};
         t.agent->transform().SetParent(&parent.transform(), false);
         // With the radius left unscaled the ball would reach only x = 2.3 and miss the box, which
         // ends at x = 1.
         t.MoveAgent({0.7f, 0, 0});  // at x = 2.8 with radius 0.5 * 4 = 2: reaches x = 0.8
       },
       {"Station.Enter(Player)", "Agent.Enter(StationEnter)"}},
  };
  for (const Case& c : cases) {
    Triggers t;
    // Each case starts overlapping; arrange runs afterwards and may move the ball elsewhere.
    t.MoveAgent(Triggers::kInside);
    c.arrange(t);
    t.Step();
    EXPECT_EQ(t.Take(), c.expected) << c.name;
  }
}

TEST(Trigger, ReportsFollowCreationOrderWhateverThePositionsOrTheOrderSwitchedOn) {
  // As pooled passengers are: made switched off, then switched on in any order.
  for (const bool pooled : {false, true}) {
    Log log;
    World world;
    std::vector<GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
      // The last argument is the initial active state, so pooled objects start switched off.
      GameObject& object = world.CreateGameObject("B" + std::to_string(i), nullptr, !pooled);
      object.tag = "T" + std::to_string(i);
      SphereCollider& ball = object.AddComponent<SphereCollider>();
      ball.isTrigger = true;
      // The outermost centres are 1.5 apart, less than two radii, so all six pairs overlap and
      // give twelve entries.
      ball.radius = 1;
      // Later balls sit further left, so the sweep meets them first.
      object.transform().localPosition = {-0.5f * static_cast<float>(i), 0, 0};
      object.AddComponent<TriggerLog>(log);
      objects.push_back(&object);
    }
    if (pooled) {
      // Runs a step while all four are off, so that switching on happens in a world already in
      // motion.
      world.Frame(Time::fixedDeltaTime());
      for (int i = 3; i >= 0; --i) objects[static_cast<std::size_t>(i)]->SetActive(true);
      // Switching B1's collider off and on makes it the last one enabled, after B3, B2 and B0. A
      // report order built on enabling would show it.
      objects[1]->GetComponent<SphereCollider>()->SetEnabled(false);
      objects[1]->GetComponent<SphereCollider>()->SetEnabled(true);
    }
    world.Frame(Time::fixedDeltaTime());
    // Pairs are sorted by their earlier made ball, then by the later one, and within a pair the
    // earlier made is told first.
    EXPECT_EQ(log, (Log{"B0.Enter(T1)", "B1.Enter(T0)", "B0.Enter(T2)", "B2.Enter(T0)",
                        "B0.Enter(T3)", "B3.Enter(T0)", "B1.Enter(T2)", "B2.Enter(T1)",
                        "B1.Enter(T3)", "B3.Enter(T1)", "B2.Enter(T3)", "B3.Enter(T2)"}))
        << (pooled ? "switched on later" : "active from the start");
  }
}

TEST(Trigger, BallsThatOvertakeEachOtherAreSeenAtEveryStep) {
  // Eight balls on a line, shuffled to new places at every step (reversed, rotated, swapped in
  // pairs, some sent far away): the pairs reported overlapping are those within reach each time.
  Log log;
  World world;
  std::vector<SphereCollider*> balls;
  for (int i = 0; i < 8; ++i) {
    GameObject& object = world.CreateGameObject("B" + std::to_string(i));
    object.tag = "T" + std::to_string(i);
    SphereCollider& ball = object.AddComponent<SphereCollider>();
    ball.isTrigger = true;
    // Two balls touch up to 1.2 apart: neighbours one place apart overlap, those two places apart
    // do not.
    ball.radius = 0.6f;
    object.AddComponent<TriggerLog>(log);
    balls.push_back(&ball);
  }
  // Carried across steps and changed only by Enter and Exit, so a missed or false report also
  // shows at later steps. It holds each pair in both directions, as both objects report.
  std::set<std::pair<int, int>> overlapping;
  for (int step = 0; step < 24; ++step) {
    std::vector<float> x(8);
    for (int i = 0; i < 8; ++i) {
      int place = i;
      switch (step % 4) {
        case 0: place = 7 - i; break;
        case 1: place = (i + step) % 8; break;
        // Flipping the lowest bit swaps 0 with 1, 2 with 3 and so on.
        case 2: place = i ^ 1; break;
        // Balls 0, 3 and 6 go to 40, 43 and 46, out of reach of the rest and of each other.
        case 3: place = i % 3 == 0 ? 40 + i : i; break;
      }
      // The offset of 0, 0.1 or 0.2 shifts the whole line alike, so it changes positions but not
      // which pairs overlap.
      x[static_cast<std::size_t>(i)] = static_cast<float>(place) + 0.1f * static_cast<float>(step % 3);
      balls[static_cast<std::size_t>(i)]->transform().localPosition = {x[static_cast<std::size_t>(i)], 0, 0};
    }
    log.clear();
    world.Frame(Time::fixedDeltaTime());
    for (const std::string& entry : log) {
      // In "B3.Enter(T5)" the second character is the receiver, 3, and the last but one is the
      // other ball, 5. This works only while the numbers have one digit.
      const int self = entry[1] - '0';
      const int other = entry[entry.size() - 2] - '0';
      if (entry.find(".Enter(") != std::string::npos) overlapping.insert({self, other});
      if (entry.find(".Exit(") != std::string::npos) overlapping.erase({self, other});
    }
    // Worked out by brute force from the positions alone, independent of how the physics finds its
    // pairs.
    std::set<std::pair<int, int>> expected;
    for (int a = 0; a < 8; ++a) {
      for (int b = 0; b < 8; ++b) {
        if (a != b && std::abs(x[static_cast<std::size_t>(a)] - x[static_cast<std::size_t>(b)]) <= 1.2f) {
          expected.insert({a, b});
        }
      }
    }
    EXPECT_EQ(overlapping, expected) << "step " << step;
  }
}

}  // namespace
}  // namespace omnibus::test
