// Route clips: the pose follows clip time and each event fires once per pass at any speed.

#include "platform/animation/Animator.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/core/World.h"
#include "platform/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus::test {
namespace {

using Fired = std::vector<std::string>;

// Ten units along +x in 4 s: an event at the start, two mid-way, one at the end.
std::shared_ptr<const AnimationClip> Route(bool loop = false) {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "Route";
  clip->keys = {{0, {0, 0, 0}, {}}, {4, {10, 0, 0}, {}}};
  clip->events = {{0, "Depart"}, {1, "StopTheBus"}, {1.5f, "ReadyForPassengers"}, {4, "End"}};
  clip->length = 4;
  clip->loop = loop;
  clip->rotation = ClipRotation::FacePath;
  return clip;
}

// A bus whose animator plays the route and logs "frame:event" for each event it fires.
struct Bus {
  explicit Bus(bool loop = false) {
    object = &world.CreateGameObject("Bus");
    animator = &object->AddComponent<Animator>();
    for (const char* name : {"Depart", "StopTheBus", "ReadyForPassengers", "End"}) {
      animator->BindEvent(name, [this, name] {
        fired.push_back(std::to_string(frames) + ":" + name);
      });
    }
    animator->Play(Route(loop));
  }
  void Run(int count, double seconds) {
    for (int i = 0; i < count; ++i) {
      ++frames;
      world.Frame(seconds);
    }
  }

  World world;
  GameObject* object;
  Animator* animator;
  Fired fired;
  int frames = 0;
};

TEST(Animator, EventsFireOncePerCrossingAtAnySpeed) {
  struct Case {
    std::string name;
    float speed;
    int frames;
    double frameSeconds;
    Fired expected;
  };
  const std::vector<Case> cases{
      {"speed 1 in quarter seconds", 1, 20, 0.25,
       {"1:Depart", "4:StopTheBus", "6:ReadyForPassengers", "16:End"}},
      {"one frame crossing three events, in clip order", 6, 3, 0.25,
       {"1:Depart", "1:StopTheBus", "1:ReadyForPassengers", "3:End"}},
      {"speed 0: only the event at time 0", 0, 10, 0.25, {"1:Depart"}},
      {"a fast bus fires every event once and stops at the end", 40, 5, 0.25,
       {"1:Depart", "1:StopTheBus", "1:ReadyForPassengers", "1:End"}},
  };
  for (const Case& c : cases) {
    Bus bus;
    bus.animator->speed = c.speed;
    bus.Run(c.frames, c.frameSeconds);
    EXPECT_EQ(bus.fired, c.expected) << c.name;
  }
}

TEST(Animator, PoseFollowsClipTimeAndFacesThePath) {
  Bus bus;
  bus.animator->speed = 0.5f;
  bus.Run(4, 0.25);  // half a second of clip time
  EXPECT_FLOAT_EQ(bus.animator->playbackTime(), 0.5f);
  EXPECT_EQ(bus.object->transform().localPosition, (Vector3{1.25f, 0, 0}));
  EXPECT_EQ((bus.object->transform().rotation() * Vector3{0, 0, 1}), (Vector3{1, 0, 0}));
  bus.animator->speed = 100;
  bus.Run(1, 0.25);
  EXPECT_EQ(bus.object->transform().localPosition, (Vector3{10, 0, 0}));
}

TEST(Animator, LoopingFiresEachPassAgain) {
  Bus bus(true);
  bus.animator->speed = 6;
  bus.Run(3, 0.25);  // clip time 4.5 = a whole pass and half a second of the next
  const Fired expected{"1:Depart", "1:StopTheBus", "1:ReadyForPassengers", "3:End", "3:Depart"};
  EXPECT_EQ(bus.fired, expected);
  EXPECT_FLOAT_EQ(bus.animator->playbackTime(), 0.5f);
}

TEST(Animator, RestartsWhenItsObjectIsActivated) {
  Bus bus;
  bus.Run(8, 0.25);
  bus.object->SetActive(false);
  bus.Run(2, 0.25);
  bus.object->SetActive(true);
  // Back at the start at once, and the start's event is due again.
  EXPECT_EQ(bus.object->transform().localPosition, (Vector3{0, 0, 0}));
  bus.Run(1, 0.25);
  EXPECT_EQ(bus.fired, (Fired{"1:Depart", "4:StopTheBus", "6:ReadyForPassengers", "11:Depart"}));
}

TEST(Animator, AnEventThatHidesTheObjectEndsTheFrame) {
  Bus bus;
  // As a bus's last event hides it: nothing after it fires, nothing more moves.
  bus.animator->BindEvent("StopTheBus", [&bus] {
    bus.fired.push_back("hide");
    bus.object->SetActive(false);
  });
  bus.animator->speed = 6;
  bus.Run(1, 0.25);
  EXPECT_EQ(bus.fired, (Fired{"1:Depart", "hide"}));
  EXPECT_EQ(bus.object->transform().localPosition, (Vector3{0, 0, 0}));
}

TEST(Animator, AnUnboundEventWarnsOnce) {
  LogCapture capture;
  World world;
  Animator& animator = world.CreateGameObject("Bus").AddComponent<Animator>();
  auto clip = std::make_shared<AnimationClip>(*Route(true));
  animator.Play(clip);
  animator.speed = 2;
  for (int i = 0; i < 12; ++i) world.Frame(0.25);  // a pass and a half
  ASSERT_EQ(capture.lines.size(), 4u);  // one per event name
  EXPECT_EQ(capture.lines[0].message,
            "Animator on 'Bus': clip 'Route' has an event 'Depart' but nothing is bound to it");
}

TEST(Animator, ParametersByName) {
  World world;
  Animator& animator = world.CreateGameObject("Passenger").AddComponent<Animator>();
  EXPECT_EQ(animator.GetInteger("idleNo"), 0);
  animator.SetInteger("idleNo", 7);
  animator.SetFloat("Speed_f", 2.5f);
  animator.SetBool("isDriving", true);
  EXPECT_EQ(animator.GetInteger("idleNo"), 7);
  EXPECT_FLOAT_EQ(animator.GetFloat("Speed_f"), 2.5f);
  EXPECT_TRUE(animator.GetBool("isDriving"));
  EXPECT_THROW(animator.GetFloat("idleNo"), std::invalid_argument);
  EXPECT_THROW(animator.SetBool("Speed_f", true), std::invalid_argument);
}

TEST(Animator, RefusesAClipOutOfOrder) {
  World world;
  Animator& animator = world.CreateGameObject("Bus").AddComponent<Animator>();
  auto clip = std::make_shared<AnimationClip>(*Route());
  clip->events = {{2, "B"}, {1, "A"}};
  EXPECT_THROW(animator.Play(clip), std::invalid_argument);
  clip->events.clear();
  clip->keys.push_back({5, {}, {}});
  EXPECT_THROW(animator.Play(clip), std::invalid_argument);
}

}  // namespace
}  // namespace omnibus::test
