// Widgets placed on points of the world through a real camera.

#include "platform/camera/Camera.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/WorldAnchor.h"

#include <gtest/gtest.h>

namespace omnibus::test {
namespace {

// A camera 30 units above (10, 0, 20) looking straight down, 16 units of ground up the 540 x 960
// screen and 9 across: the canvas (1080 x 1920) spans x 5.5..14.5 and z 12..28.
struct TownScene : UiScene {
  TownScene() {
    cameraObject.tag = "MainCamera";
    camera.orthographicSize = 8;
    cameraObject.transform().localPosition = {10, 30, 20};
    cameraObject.transform().localRotation = Quaternion::Euler(90, 0, 0);
  }
  GameObject& cameraObject = world.CreateGameObject("Camera");
  Camera& camera = cameraObject.AddComponent<Camera>();
};

void ExpectNear(Vector2 actual, Vector2 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-2f) << what;
}

TEST(WorldAnchor, AWorldPointOnTheCanvas) {
  TownScene s;
  struct Case {
    Vector3 world;
    Vector2 canvas;
  };
  const std::vector<Case> cases = {
      {{10, 0, 20}, {540, 960}},
      {{14.5f, 0, 28}, {1080, 1920}},
      {{12.25f, 0, 24}, {810, 1440}},
      {{5.5f, 3, 12}, {0, 0}},  // nearer the camera, the same place for an orthographic view
  };
  for (const Case& c : cases) {
    const CanvasPoint at = s.canvas.WorldToCanvas(s.camera, c.world);
    EXPECT_TRUE(at.inFront);
    ExpectNear(at.point, c.canvas, "");
  }
  EXPECT_FALSE(s.canvas.WorldToCanvas(s.camera, {10, 31, 20}).inFront);  // above the camera
}

TEST(WorldAnchor, AWidgetFollowsItsTargetAndTheCamera) {
  TownScene s;
  // Inside a panel that is scaled and moved, so only the canvas point can be what is kept.
  GameObject& panel = s.Widget("Panel", s.canvasObject, {300, 500}, {400, 400});
  panel.transform().localScale = {2, 2, 1};
  GameObject& bubble = s.Widget("Bubble", panel, {0, 0}, {80, 60});
  bubble.GetComponent<RectTransform>()->anchorMin = bubble.GetComponent<RectTransform>()->anchorMax = {0.2f, 0.7f};
  GameObject& bus = s.world.CreateGameObject("Bus");
  bus.transform().localPosition = {10, 0, 20};
  WorldAnchor& anchor = bubble.AddComponent<WorldAnchor>();
  anchor.target = &bus.transform();
  anchor.worldOffset = {2.25f, 0, 4};
  anchor.canvasOffset = {0, 30};
  const auto centre = [&] { return bubble.GetComponent<RectTransform>()->canvasRect().Center(); };

  EXPECT_TRUE(anchor.Place());
  ExpectNear(centre(), {810, 1470}, "placed");
  bus.transform().localPosition = {7.75f, 0, 16};
  s.world.Frame(1.0 / 60);
  ExpectNear(centre(), {540, 990}, "the bus moved");
  s.cameraObject.transform().localPosition = {12.25f, 30, 24};
  s.world.Frame(1.0 / 60);
  ExpectNear(centre(), {270, 510}, "the camera moved");

  // Behind the camera it stays where it was.
  s.camera.orthographic = false;
  bus.transform().localPosition = {0, 40, 0};
  EXPECT_FALSE(anchor.Place());
  ExpectNear(centre(), {270, 510}, "behind");
  anchor.SetEnabled(false);
  s.camera.orthographic = true;
  s.world.Frame(1.0 / 60);
  ExpectNear(centre(), {270, 510}, "switched off");
}

}  // namespace
}  // namespace omnibus::test
