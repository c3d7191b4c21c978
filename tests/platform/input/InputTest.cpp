// Pointer input: what the host feeds between frames is what the game reads in the next one.

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputFeed.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus::test {
namespace {

// Feeds pointer, wheel and key events between frames and checks what Input reports once the next
// frame has run. Events go into the World's InputFeed system, World::Frame turns those gathered so
// far into that frame's state, and Input's static functions read it. The button test samples from
// inside a behaviour's Update; the others read after Frame returns, when the state still stands.
// Feeding after the Frame call would show up one frame late.
constexpr double kFrame = 1.0 / 60.0;

// What Input reported for button 0 during each frame's Update: "held/down/up" as 0s and 1s.
struct ButtonReader : Behaviour {
  std::vector<std::string> frames;
  void Update() override {
    frames.push_back(std::to_string(Input::GetMouseButton(0)) +
                     std::to_string(Input::GetMouseButtonDown(0)) +
                     std::to_string(Input::GetMouseButtonUp(0)));
  }
};

TEST(Input, ButtonEdgesLastOneFrame) {
  struct Case {
    std::string name;
    // An inner list may be empty: nothing is fed, but the frame still runs. With {true, false}
    // both edges fall in one frame, which reads "011": no longer held, yet down and up are both
    // reported.
    std::vector<std::vector<bool>> feeds;  ///< Per frame, the presses fed before it.
    std::vector<std::string> expected;
  };
  const std::vector<Case> cases{
      {"press, hold, release", {{true}, {}, {}, {false}, {}}, {"110", "100", "100", "001", "000"}},
      {"press and release before one frame", {{true, false}, {}}, {"011", "000"}},
      {"feeding the same state again changes nothing", {{true}, {true}, {false}, {false}},
       {"110", "100", "001", "000"}},
  };
  for (const Case& c : cases) {
    World world;
    world.Frame(kFrame);  // started, so Update reads every frame below
    auto& reader = world.CreateGameObject("Reader").AddComponent<ButtonReader>();
    world.Frame(kFrame);
    // Drops what was recorded during set-up, so that entry i of `frames` belongs to entry i of
    // `feeds`.
    reader.frames.clear();
    auto& feed = world.system<InputFeed>();
    for (const auto& presses : c.feeds) {
      for (bool pressed : presses) feed.SetMouseButton(0, pressed);
      world.Frame(kFrame);
    }
    EXPECT_EQ(reader.frames, c.expected) << c.name;
  }
}

TEST(Input, TouchPhasesAndMovement) {
  World world;
  auto& feed = world.system<InputFeed>();
  const auto next = [&world] { world.Frame(kFrame); };

  feed.SetTouch(7, {100, 200, 0});
  next();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 7);
  // The first finger is also the mouse.
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vector3{100, 200, 0}));

  // Two moves of one finger before a frame merge into one: the delta runs from the last frame's
  // (100,200) to the latest (130,190), which is (30,-10).
  feed.SetTouch(7, {110, 200, 0});
  feed.SetTouch(7, {130, 190, 0});
  feed.SetTouch(3, {400, 400, 0});
  next();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector3{30, -10, 0}));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  // The mouse stays with finger 7, although finger 3 came down later.
  EXPECT_EQ(Input::mousePosition(), (Vector3{130, 190, 0}));

  next();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector3{0, 0, 0}));

  feed.EndTouch(7);
  feed.EndTouch(3, true);
  // Lifted touches stay listed for this one frame so that the game can see how they ended; they
  // are gone in the next.
  next();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Canceled);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));

  next();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST(Input, ScrollWheelHoldsForOneFrame) {
  World world;
  auto& feed = world.system<InputFeed>();
  feed.Scroll(0.1f);
  feed.Scroll(0.1f);
  world.Frame(kFrame);
  // Scrolls fed before the same frame add up: 0.1 + 0.1.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  world.Frame(kFrame);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
  EXPECT_THROW(Input::GetAxis("Horizontal"), std::invalid_argument);
  EXPECT_THROW(Input::GetMouseButton(3), std::out_of_range);
}

TEST(Input, AKeyGoesDownForOneFrameEvenWhenReleasedBeforeIt) {
  World world;
  auto& feed = world.system<InputFeed>();
  // Feeds the given changes in order, runs one frame and returns whether that frame saw the key go
  // down. The key's state carries over from call to call, so the order of the checks below
  // matters.
  const auto downFor = [&](std::vector<bool> presses) {
    for (bool pressed : presses) feed.SetKey(KeyCode::Escape, pressed);
    world.Frame(kFrame);
    return Input::GetKeyDown(KeyCode::Escape);
  };
  EXPECT_TRUE(downFor({true}));
  EXPECT_FALSE(downFor({})) << "held, not pressed again";
  EXPECT_FALSE(downFor({false}));
  EXPECT_TRUE(downFor({true, false})) << "a tap inside one frame";
  EXPECT_FALSE(downFor({}));
}

}  // namespace
}  // namespace omnibus::test
