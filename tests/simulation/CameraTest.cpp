/*
 * Runs the pan and zoom, viewport and follow behaviours in a real World and checks where the
 * camera ends up. Two fixtures set the fields of a PanZoom while its object is inactive and switch
 * it on last, so it starts with the tuned values. A test puts pointer, touch or wheel state into
 * the world's InputFeed, and the next Frame() lets the behaviour act on it. Screen size outlives a
 * world, so the fixtures put 540 by 960 back when they end.
 */
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/Quaternion.h"
#include "platform/core/World.h"
#include "platform/input/InputFeed.h"
#include "simulation/camera/CameraFollow.h"
#include "simulation/camera/PanZoom.h"
#include "simulation/camera/ViewportHandler.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

constexpr double kFrame = 1.0 / 32;

/// A camera rig looking straight down, with PanZoom on the rig and bounds of ±20 by ±30.
struct View : ::testing::Test {
  World world;
  GameObject& rig = world.CreateGameObject("Rig", nullptr, false);
  GameObject& eye = world.CreateGameObject("Main Camera", &rig.transform());
  Camera& camera = eye.AddComponent<Camera>();
  PanZoom& pan = rig.AddComponent<PanZoom>();

  View() {
    Screen::SetSize(540, 960);
    eye.tag = "MainCamera";
    eye.transform().localPosition = {0, 20, 0};
    // Pitching by 90 degrees points the view at the ground: the screen's vertical then runs along
    // world z, so MinY and MaxY bound z, not height.
    eye.transform().localRotation = Quaternion::Euler(90, 0, 0);
    pan.cam = &camera;
    pan.MinX = -20;
    pan.MaxX = 20;
    pan.MinY = -30;
    pan.MaxY = 30;
    rig.SetActive(true);
  }
  ~View() override { Screen::SetSize(540, 960); }

  InputFeed& input() { return world.system<InputFeed>(); }
  void Frame() { world.Frame(kFrame); }
};

TEST_F(View, StartsAtFourFifthsOfTheFarthestZoomAndPinchingApartZoomsIn) {
  // The fixture sets no zoom limit: 8 is PanZoom's own farthest size, and four fifths of it is
  // 6.4.
  EXPECT_FLOAT_EQ(camera.orthographicSize, 8 * 4 / 5.0f);
  input().SetTouch(0, {200, 500, 0});
  input().SetTouch(1, {300, 500, 0});
  Frame();
  input().SetTouch(0, {150, 500, 0});
  input().SetTouch(1, {350, 500, 0});  // 100 pixels further apart
  Frame();
  EXPECT_NEAR(camera.orthographicSize, 6.4f - 1, 1e-5);

  const struct {
    // The cases run in order, each from the size the last one left: 5.4 - 0.5 = 4.9, then a huge
    // turn either way stops at the nearest size 1 or the farthest size 8.
    float wheel, size;
  } cases[] = {{0.5f, 4.9f}, {100, 1}, {-100, 8}};
  input().EndTouch(0);
  input().EndTouch(1);
  Frame();
  for (const auto& c : cases) {
    input().Scroll(c.wheel);
    Frame();
    EXPECT_NEAR(camera.orthographicSize, c.size, 1e-5) << "wheel " << c.wheel;
  }
}

TEST_F(View, DraggingKeepsThePointUnderTheFingerAndStopsAtTheBounds) {
  pan.MaxY = 10;
  input().SetMousePosition({270, 480, 0});
  input().SetMouseButton(0, true);
  Frame();
  input().SetMousePosition({270, 380, 0});  // 100 pixels down the screen
  Frame();
  const float unitsPerPixel = 2 * camera.orthographicSize / 960;
  EXPECT_NEAR(rig.transform().position().z, 100 * unitsPerPixel, 1e-3) << "the view follows the finger";

  // The pointer ends at y = -10, 490 pixels below the press. That asks for about 6.5 units, but
  // with a half height of 6.4 the centre may go no further than 10 - 6.4 = 3.6.
  for (int i = 0; i < 40; ++i) {
    input().SetMousePosition({270, 380.0f - 10 * static_cast<float>(i), 0});
    Frame();
  }
  input().SetMouseButton(0, false);
  Frame();
  Frame();
  const float halfHeight = camera.orthographicSize;
  EXPECT_FLOAT_EQ(rig.transform().position().z, 10 - halfHeight) << "touching the bound, no spring back";
}

TEST_F(View, APressOutsideThePanAreaNeitherPansNorZooms) {
  pan.PanRect = {0, 200, 540, 960};
  input().SetMousePosition({270, 100, 0});
  input().SetMouseButton(0, true);
  Frame();
  input().SetMousePosition({270, 150, 0});
  input().Scroll(1);
  Frame();
  EXPECT_EQ(rig.transform().position(), (Vector3{0, 0, 0}));
  EXPECT_FLOAT_EQ(camera.orthographicSize, 6.4f);
}

TEST_F(View, TurningTheScreenResetsTheSideBoundsToTheFarthestZoomTimesTheAspect) {
  // The aspect goes from 0.5625 to about 1.78, so the side bounds change from 20 to 8 * 1.78,
  // about 14.2.
  Screen::SetSize(960, 540);
  Frame();
  const float aspect = 960.0f / 540.0f;
  EXPECT_FLOAT_EQ(pan.MinX, -8 * aspect);
  EXPECT_FLOAT_EQ(pan.MaxX, 8 * aspect);
  EXPECT_FLOAT_EQ(pan.initialAspect, aspect);
  EXPECT_FLOAT_EQ(pan.MaxY, 30) << "the depth bounds stay";
}

TEST(ViewBounds, AreWidenedToHoldTheStartingView) {
  World world;
  GameObject& rig = world.CreateGameObject("Rig", nullptr, false);
  Camera& camera = rig.AddComponent<Camera>();
  // No bounds are given, so the starting view alone sets them: half height 5 and half width 5 *
  // 0.5625 = 2.8125.
  camera.orthographicSize = 5;
  PanZoom& pan = rig.AddComponent<PanZoom>();
  pan.cam = &camera;
  rig.SetActive(true);
  EXPECT_FLOAT_EQ(pan.MaxY, 5);
  EXPECT_FLOAT_EQ(pan.MinY, -5);
  EXPECT_FLOAT_EQ(pan.MaxX, 5 * 540.0f / 960.0f);
  EXPECT_FLOAT_EQ(pan.MinX, -5 * 540.0f / 960.0f);
}

/// A town's camera: PanZoom on the camera itself, tilted 70 degrees down, over a ground 90 wide.
struct TiltedView : ::testing::Test {
  World world;
  GameObject& eye = world.CreateGameObject("Main Camera", nullptr, false);
  Camera& camera = eye.AddComponent<Camera>();
  PanZoom& pan = eye.AddComponent<PanZoom>();

  TiltedView() {
    Screen::SetSize(540, 960);
    eye.tag = "MainCamera";
    eye.transform().SetPosition({0, 40, -12});
    eye.transform().SetRotation(Quaternion::Euler(70, 0, 0));
    pan.cam = &camera;
    pan.zoomOutMin = 8;
    pan.zoomOutMax = 26;
    pan.MinX = -40;
    pan.MaxX = 40;
    pan.MinY = -40;
    pan.MaxY = 50;
    pan.WorldMinX = -45;
    pan.WorldMaxX = 45;
    eye.SetActive(true);
  }
  ~TiltedView() override { Screen::SetSize(540, 960); }

  InputFeed& input() { return world.system<InputFeed>(); }
  void Frame() { world.Frame(kFrame); }
};

TEST_F(TiltedView, ADragKeepsTheGroundPointFirstTouchedUnderTheFinger) {
  const struct {
    float dx, dy;  ///< Pixels the finger moves.
  } drags[] = {{0, -150}, {0, 200}, {120, 0}, {-90, 160}};
  // From height 40 at 70 degrees the view's centre meets the ground at z = 40 / tan 70, about
  // 14.6, so this point starts well inside the screen.
  const Vector3 ground{2, 0, 18};
  for (const auto& d : drags) {
    eye.transform().SetPosition({0, 40, 0});  // clear of the bounds by more than any drag
    Frame();
    // Read after a frame, so anything PanZoom does to the freshly placed camera is already in the
    // start pixel.
    const Vector3 start = camera.WorldToScreenPoint(ground);
    input().SetMousePosition(start);
    input().SetMouseButton(0, true);
    Frame();
    // In five steps, as a finger moves over several frames.
    for (int step = 1; step <= 5; ++step) {
      input().SetMousePosition(start + Vector3{d.dx, d.dy, 0} * (static_cast<float>(step) / 5));
      Frame();
    }
    input().SetMouseButton(0, false);
    Frame();
    const Vector3 seen = camera.WorldToScreenPoint(ground);
    // The camera moved, not the point: if the grip holds, the same ground point appears shifted by
    // the finger's own movement, within half a pixel.
    EXPECT_NEAR(seen.x, start.x + d.dx, 0.5f) << d.dx << ", " << d.dy;
    EXPECT_NEAR(seen.y, start.y + d.dy, 0.5f) << d.dx << ", " << d.dy;
  }
}

TEST_F(TiltedView, NoWindowShapeSeesPastTheWorldsSidesAndAPortraitOneZoomsAsBefore) {
  const struct {
    int width, height;
    // The farthest zoom of 26 shows 14.6 to each side at 540 x 960, but 138.7 at 1600 x 300. For
    // that view to fit between -45 and 45, the size must come down to 45 / 5.33, about 8.4.
    bool portrait;
  } screens[] = {{540, 960, true}, {1080, 1920, true}, {1600, 900, false}, {2560, 1080, false}, {1600, 300, false}};
  for (const auto& s : screens) {
    Screen::SetSize(s.width, s.height);
    input().Scroll(-100);  // as far out as it goes
    Frame();
    if (s.portrait) {
      EXPECT_FLOAT_EQ(camera.orthographicSize, pan.zoomOutMax) << s.width << " x " << s.height;
    }
    for (const float x : {-1000.0f, 1000.0f}) {
      eye.transform().SetPosition({x, 40, -12});
      Frame();
      const float half = camera.orthographicSize * camera.aspect();
      const float at = eye.transform().position().x;
      EXPECT_GE(at - half, pan.WorldMinX - 1e-3f) << s.width << " x " << s.height;
      EXPECT_LE(at + half, pan.WorldMaxX + 1e-3f) << s.width << " x " << s.height;
    }
  }
}

TEST(Viewport, FitsTheConfiguredUnitsAcrossOrUpTheScreen) {
  Screen::SetSize(540, 960);
  const float aspect = 540.0f / 960.0f;
  const struct {
    ViewportHandler::Constraint constraint;
    // Portrait makes UnitsSize the view's height, so 10 gives a half height of 5. Landscape makes
    // it the width: 10 / 0.5625 / 2 is about 8.89, which is 10 units across.
    float units, size;
  } cases[] = {{ViewportHandler::Constraint::Portrait, 10, 5},
               {ViewportHandler::Constraint::Landscape, 10, 10 / aspect / 2},
               {ViewportHandler::Constraint::Portrait, 1, 0.5f}};
  for (const auto& c : cases) {
    World world;
    GameObject& object = world.CreateGameObject("Camera", nullptr, false);
    object.transform().SetPosition({2, 3, -10});
    Camera& camera = object.AddComponent<Camera>();
    ViewportHandler& viewport = object.AddComponent<ViewportHandler>();
    viewport.UnitsSize = c.units;
    viewport.constraint = c.constraint;
    object.SetActive(true);
    EXPECT_FLOAT_EQ(camera.orthographicSize, c.size);
    EXPECT_FLOAT_EQ(viewport.Height(), 2 * c.size);
    EXPECT_FLOAT_EQ(viewport.Width(), 2 * c.size * aspect);
    EXPECT_EQ(ViewportHandler::Instance, &viewport);
    const float w = viewport.Width() / 2;
    const float h = viewport.Height() / 2;
    EXPECT_EQ(viewport.BottomLeft(), (Vector3{2 - w, 3 - h, 0}));
    EXPECT_EQ(viewport.MiddleCenter(), (Vector3{2, 3, 0}));
    EXPECT_EQ(viewport.TopRight(), (Vector3{2 + w, 3 + h, 0}));
    EXPECT_EQ(viewport.TopCenter(), (Vector3{2, 3 + h, 0}));
    EXPECT_EQ(viewport.MiddleLeft(), (Vector3{2 - w, 3, 0}));
  }
}

TEST(Follow, TrailsTheTargetInTheGroundPlaneKeepingItsFirstOffset) {
  World world;
  GameObject& target = world.CreateGameObject("Target");
  GameObject& rig = world.CreateGameObject("Rig");
  rig.transform().SetPosition({3, 10, -4});
  CameraFollow& follow = rig.AddComponent<CameraFollow>();
  follow.target = &target.transform();
  world.Frame(kFrame);
  EXPECT_FLOAT_EQ(follow.XOffset, 3);
  EXPECT_FLOAT_EQ(follow.ZOffset, -4);
  target.transform().SetPosition({10, 5, 10});
  world.Frame(kFrame);
  const Vector3 after = rig.transform().position();
  // The wanted x is 10 + 3 = 13, and one frame covers 20 / 32 = 0.625 of the gap of 10, giving
  // 9.25. The target's rise to 5 leaves the rig's height at 10.
  EXPECT_FLOAT_EQ(after.x, 3 + 10 * 20 * kFrame);
  EXPECT_FLOAT_EQ(after.y, 10);
  for (int i = 0; i < 20; ++i) world.Frame(kFrame);
  EXPECT_EQ(rig.transform().position(), (Vector3{13, 10, 6}));
}

}  // namespace
}  // namespace omnibus
