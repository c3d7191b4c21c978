#include "simulation/input/WorldTaps.h"

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Quaternion.h"
#include "platform/core/World.h"
#include "platform/input/InputFeed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus {
namespace {

/// A camera looking down at 70 degrees, as the city's does, over a tall building and a flat pad
/// in front of it, and a pad hidden behind the building's front.
struct Taps : ::testing::Test {
  World world;
  Camera* camera = nullptr;
  GameObject& building = world.CreateGameObject("Building");
  GameObject& pad = world.CreateGameObject("Pad");
  WorldTaps* taps = nullptr;
  std::vector<std::string> tapped;

  Taps() {
    Screen::SetSize(540, 960);
    GameObject& eye = world.CreateGameObject("Main Camera");
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 40, -12});
    eye.transform().SetRotation(Quaternion::Euler(70, 0, 0));
    camera = &eye.AddComponent<Camera>();
    camera->orthographicSize = 16;
    building.transform().SetPosition({0, 0, 6});
    pad.transform().SetPosition({9, 0.02f, 4});
    taps = &world.CreateGameObject("WorldTaps").AddComponent<WorldTaps>();
    taps->targets.push_back({&building, {0, 4, 0}, {14, 8, 8}, [this] { tapped.push_back("building"); }});
    taps->targets.push_back({&pad, {}, {4, 0.04f, 4}, [this] { tapped.push_back("pad"); }});
    world.Frame(1.0 / 60);
  }

  InputFeed& input() { return world.system<InputFeed>(); }
  Vector3 On(Vector3 world) { return camera->WorldToScreenPoint(world); }
  /// Presses at the first point, moves through the others a frame each and releases at the last.
  void Press(const std::vector<Vector3>& path) {
    input().SetMousePosition(path.front());
    input().SetMouseButton(0, true);
    world.Frame(1.0 / 60);
    for (const Vector3 at : path) {
      input().SetMousePosition(at);
      world.Frame(1.0 / 60);
    }
    input().SetMouseButton(0, false);
    world.Frame(1.0 / 60);
  }
};

TEST_F(Taps, ATapOpensTheTargetUnderTheFingerAndADragOpensNothing) {
  const Vector3 roof = On({0, 8, 6});
  const Vector3 padCentre = On({9, 0, 4});
  const Vector3 lawn = On({-20, 0, 20});
  const Vector3 slop{WorldTaps::kSlop * 960, 0, 0};
  const struct {
    const char* name;
    std::vector<Vector3> path;
    std::vector<std::string> tapped;
  } cases[] = {
      {"the building's roof", {roof}, {"building"}},
      {"the pad", {padCentre}, {"pad"}},
      {"the bare lawn", {lawn}, {}},
      {"a finger that trembles within the slop", {padCentre, padCentre + slop * 0.8f}, {"pad"}},
      {"a drag across the building", {roof, roof + slop * 1.5f, roof + slop * 3}, {}},
      {"a drag that comes back to where it began", {roof, roof + slop * 3, roof}, {}},
  };
  for (const auto& c : cases) {
    tapped.clear();
    Press(c.path);
    EXPECT_EQ(tapped, c.tapped) << c.name;
  }
}

TEST_F(Taps, TheFrontMostBoxWinsAndAHiddenOneLetsTheTapThrough) {
  // A second pad right under the building's front wall: the wall is nearer the eye.
  GameObject& hidden = world.CreateGameObject("PadBehind");
  hidden.transform().SetPosition({0, 0.02f, 3});
  // Listed first, so only the distance can make the wall win.
  taps->targets.insert(taps->targets.begin(), {&hidden, {}, {4, 0.04f, 2}, [this] { tapped.push_back("pad behind"); }});
  const Vector3 wallFoot = On({0, 0.5f, 2.2f});
  Press({wallFoot});
  EXPECT_EQ(tapped, std::vector<std::string>{"building"});

  tapped.clear();
  building.SetActive(false);
  Press({wallFoot});
  EXPECT_EQ(tapped, std::vector<std::string>{"pad behind"});
}

TEST_F(Taps, AQuickClickWithinOneFrameIsATapButAPinchIsNot) {
  const Vector3 roof = On({0, 8, 6});
  input().SetMousePosition(roof);
  input().SetMouseButton(0, true);
  input().SetMouseButton(0, false);
  world.Frame(1.0 / 60);
  EXPECT_EQ(tapped, std::vector<std::string>{"building"});

  tapped.clear();
  input().SetTouch(0, roof);
  world.Frame(1.0 / 60);
  input().SetTouch(1, roof + Vector3{100, 0, 0});
  world.Frame(1.0 / 60);
  input().EndTouch(1);
  input().EndTouch(0);
  world.Frame(1.0 / 60);
  EXPECT_TRUE(tapped.empty());
}

}  // namespace
}  // namespace omnibus
