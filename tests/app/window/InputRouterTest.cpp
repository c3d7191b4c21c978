/*
 * Drives InputRouter with mouse, finger and wheel events, runs world frames, and looks at both
 * places an event can end up: the click counter of a UI button and the Input state the world
 * reads. The rule under test is that the place where a press begins decides its owner until
 * release, wherever the pointer goes in between. Events are queued up between frames, so most
 * checks follow a call to world.Frame. The wheel has no press and goes by the position it is
 * turned at.
 */
#include "app/window/InputRouter.h"

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/CityPlay.h"
#include "simulation/camera/PanZoom.h"
#include "simulation/input/PointerTap.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace omnibus {
namespace {

// A 540 x 960 screen with one 100 x 100 canvas-unit button at the centre (50 x 50 pixels).
class InputRouterTest : public ::testing::Test {
 protected:
  InputRouterTest() {
    Screen::SetSize(540, 960);
    GameObject& root = world.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    root.AddComponent<RectTransform>().Stretch();
    GameObject& object = world.CreateGameObject("Button", &root.transform());
    object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {100, 100});
    object.AddComponent<Image>();
    button = &object.AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
    world.Frame(1.0 / 60);
  }

  World world;
  // Built from the world, so it must stay declared after it: members are initialised in order of
  // declaration.
  InputRouter router{world};
  Button* button = nullptr;
  int clicks = 0;
  // The middle of the 540 x 960 screen. The button covers x 245 to 295 and y 455 to 505, so the
  // other point, at 100, 100, is well clear of it.
  static constexpr Vector3 kOnButton{270, 480, 0};
  static constexpr Vector3 kOnWorld{100, 100, 0};
};

TEST_F(InputRouterTest, APressOnAWidgetClicksItAndNeverReachesTheWorld) {
  router.MouseButton(0, true, kOnButton);
  world.Frame(1.0 / 60);
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  // Dragging off the widget onto the world keeps the press with the UI.
  router.MouseMoved(kOnWorld);
  world.Frame(1.0 / 60);
  EXPECT_FALSE(Input::GetMouseButton(0));
  router.MouseButton(0, false, kOnButton);
  world.Frame(1.0 / 60);
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(clicks, 1);
  // A quick click, down and up before one frame, is the widget's too.
  router.MouseButton(0, true, kOnButton);
  router.MouseButton(0, false, kOnButton);
  world.Frame(1.0 / 60);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(clicks, 2);
}

TEST_F(InputRouterTest, APressOnTheWorldIsTheWorlds) {
  router.MouseButton(0, true, kOnWorld);
  world.Frame(1.0 / 60);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  // Moving over a widget while held does not hand the press over to it.
  router.MouseMoved(kOnButton);
  router.MouseButton(0, false, kOnButton);
  world.Frame(1.0 / 60);
  // The world saw the press, so it gets the release too, even though the pointer is over the
  // button by then.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(clicks, 0);
  // A quick click, down and up before one frame, reaches the world for that frame.
  router.MouseButton(0, true, kOnWorld);
  router.MouseButton(0, false, kOnWorld);
  world.Frame(1.0 / 60);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(PointerTap::Held());
  world.Frame(1.0 / 60);
  EXPECT_FALSE(PointerTap::Held());
}

TEST_F(InputRouterTest, FingersAndTheWheelFollowTheSameRule) {
  router.FingerDown(7, kOnButton);
  router.FingerDown(8, kOnWorld);
  world.Frame(1.0 / 60);
  // The finger on the button is hidden from the world, so the second finger down is the world's
  // only touch and has index 0.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, kOnWorld.x);
  router.FingerUp(7, kOnButton);
  router.FingerUp(8, kOnWorld);
  world.Frame(1.0 / 60);
  EXPECT_EQ(clicks, 1);

  router.Wheel(1, kOnButton);
  world.Frame(1.0 / 60);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
  router.Wheel(1, kOnWorld);
  world.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), InputRouter::kAxisPerNotch);
}

TEST_F(InputRouterTest, AScrollViewTakesTheWheelAndAFingersDragFromTheWorld) {
  // A 600 x 400 list near the top (pixels y 668..868) over 1200 units of rows.
  GameObject& viewport = world.CreateGameObject("List", &world.Find("Canvas")->transform());
  viewport.AddComponent<RectTransform>().Place({0.5f, 0.8f}, {600, 400});
  viewport.AddComponent<Image>().color.a = 0;
  ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
  GameObject& content = world.CreateGameObject("Content", &viewport.transform());
  scroll.content = &content.AddComponent<RectTransform>();
  // The rows' centre lies 400 units below the list's top edge, so they run from 200 above that
  // edge to 1000 below it. The list shows 400, which leaves 600 to scroll into view.
  scroll.content->Place({0.5f, 1}, {600, 1200}, {0, -400});
  content.AddComponent<Image>();
  content.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
  world.Frame(1.0 / 60);
  // The rectangle's y is its lower edge, so adding the height of 1200 gives the top, which rises
  // as the list scrolls down.
  const auto top = [&] { return scroll.content->canvasRect().y + 1200; };
  const float start = top();
  const Vector3 onList{270, 768, 0};

  router.Wheel(-1, onList);
  world.Frame(1.0 / 60);
  EXPECT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0);
  EXPECT_FLOAT_EQ(top(), start + scroll.scrollSensitivity);

  router.FingerDown(3, onList);
  router.FingerMoved(3, {270, 818, 0});  // 100 canvas units up
  world.Frame(1.0 / 60);
  EXPECT_EQ(Input::touchCount(), 0);
  router.FingerUp(3, {270, 818, 0});
  // The drag of 50 pixels is 100 canvas units at two units a pixel, and it adds to the wheel's
  // step.
  EXPECT_NEAR(top(), start + scroll.scrollSensitivity + 100, 1e-3f);
  // The rows carry a button under the finger, but a press that became a drag must not click it.
  EXPECT_EQ(clicks, 0);
}

TEST(InputRouterWheel, AboutTenNotchesCrossACitysZoomRange) {
  testing::CityPlay play;
  World& world = play.run->world();
  InputRouter router(world);
  const Vector3 overTheTown{270, 480, 0};
  // Each notch gets a frame of its own. Positive notches zoom in, which makes the orthographic
  // size smaller.
  const auto turn = [&](int notches) {
    for (int i = 0; i < std::abs(notches); ++i) {
      router.Wheel(notches > 0 ? 1.0f : -1.0f, overTheTown);
      world.Frame(1.0 / 60);
    }
    return Camera::main()->orthographicSize;
  };
  const PanZoom& pan = *Camera::main()->gameObject().GetComponent<PanZoom>();
  // Twenty notches out reach the far limit first, so the count inwards covers the whole range: 8
  // notches must fall short of the near limit and 10 must reach it.
  ASSERT_FLOAT_EQ(turn(-20), pan.zoomOutMax);
  EXPECT_GT(turn(8), pan.zoomOutMin) << "not in a flick";
  EXPECT_FLOAT_EQ(turn(2), pan.zoomOutMin);
}

TEST_F(InputRouterTest, LosingTheWindowEndsPressesWithoutAClick) {
  router.MouseButton(0, true, kOnButton);
  // The press is dropped here, so the release that follows has nothing to complete and must not
  // click.
  router.ReleaseAll();
  router.MouseButton(0, false, kOnButton);
  world.Frame(1.0 / 60);
  EXPECT_EQ(clicks, 0);
  router.MouseButton(0, true, kOnWorld);
  world.Frame(1.0 / 60);
  router.ReleaseAll();
  world.Frame(1.0 / 60);
  // No release event was sent for this press; ReleaseAll alone has to end it for the world.
  EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace omnibus
