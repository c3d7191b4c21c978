// The camera's mapping between screen pixels and the world, and which camera is the main one.

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus::test {
namespace {

// Compares points with a small tolerance, since the way through rotations and projections rounds.
// The tests place a camera in a World, set the screen's size and check points worked out by hand
// or sent there and back. The size is shared by the whole process, so a test that changes it puts
// 540 by 960 back for those that follow.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST(Camera, OrthographicLooksStraightDownOnTheGround) {
  Screen::SetSize(540, 960);
  World world;
  GameObject& object = world.CreateGameObject("Camera");
  Camera& camera = object.AddComponent<Camera>();
  camera.orthographicSize = 8;
  object.transform().localPosition = {10, 30, 20};
  object.transform().localRotation = Quaternion::Euler(90, 0, 0);  // forward -y, screen up +z
  EXPECT_FLOAT_EQ(camera.aspect(), 0.5625f);
  // 30 units down from the camera is the ground: the screen spans 2 * 8 units up and
  // 2 * 8 * 0.5625 = 9 across.
  ExpectNear(camera.ScreenToWorldPoint({270, 480, 30}), {10, 0, 20}, "centre");
  // Pixel (0, 0) is the bottom left: x is 10 - 4.5 and z is 20 - 8.
  ExpectNear(camera.ScreenToWorldPoint({0, 0, 30}), {5.5f, 0, 12}, "bottom left");
  ExpectNear(camera.ScreenToWorldPoint({540, 960, 30}), {14.5f, 0, 28}, "top right");
  const Ray ray = camera.ScreenPointToRay({540, 0, 0});
  // The ray starts 0.3 below the camera, on the near plane, and not at the camera's own height of
  // 30.
  ExpectNear(ray.origin, {14.5f, 29.7f, 12}, "ray from the near plane");
  ExpectNear(ray.direction, {0, -1, 0}, "along the view");
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
  struct Case {
    std::string name;
    bool orthographic;
    Quaternion rotation;
  };
  const std::vector<Case> cases{
      {"orthographic, tilted", true, Quaternion::Euler(50, 0, 0)},
      {"orthographic, tilted and turned", true, Quaternion::Euler(35, 30, 0)},
      {"perspective, tilted and turned", false, Quaternion::Euler(35, 30, 0)},
  };
  Screen::SetSize(1080, 1920);
  for (const Case& c : cases) {
    World world;
    GameObject& object = world.CreateGameObject("Camera");
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographic = c.orthographic;
    object.transform().localPosition = {1, 12, -9};
    object.transform().localRotation = c.rotation;
    // The third number is a depth in world units in front of the camera, not a pixel, and has to
    // survive the round trip as well.
    const Vector3 screen{200, 1500, 14};
    const Vector3 point = camera.ScreenToWorldPoint(screen);
    ExpectNear(camera.WorldToScreenPoint(point), screen, c.name);
    // The ray through the same pixel passes through that point.
    const Ray ray = camera.ScreenPointToRay(screen);
    // Going that distance along the ray reaches the point only if the ray's direction has length
    // 1, so this checks the length too.
    ExpectNear(ray.GetPoint((point - ray.origin).Magnitude()), point, c.name + ": ray");
  }
  Screen::SetSize(540, 960);
}

TEST(Camera, MainIsTheFirstActiveCameraTaggedMainCamera) {
  World world;
  EXPECT_EQ(Camera::main(), nullptr);
  GameObject& untagged = world.CreateGameObject("Other");
  untagged.AddComponent<Camera>();
  GameObject& first = world.CreateGameObject("First");
  // Without this tag a camera is passed over, as the one created before it shows.
  first.tag = "MainCamera";
  Camera& firstCamera = first.AddComponent<Camera>();
  GameObject& second = world.CreateGameObject("Second");
  second.tag = "MainCamera";
  Camera& secondCamera = second.AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &firstCamera);
  first.SetActive(false);
  EXPECT_EQ(Camera::main(), &secondCamera);
  secondCamera.SetEnabled(false);
  // The untagged camera is still active, but it does not stand in. Switching off the component
  // counts just as deactivating the object does.
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST(Screen, RefusesAnEmptyScreen) {
  EXPECT_THROW(Screen::SetSize(0, 960), std::invalid_argument);
  // The refused call must leave the old size in place, which is the 540 that the earlier tests
  // set.
  EXPECT_EQ(Screen::width(), 540);
}

}  // namespace
}  // namespace omnibus::test
