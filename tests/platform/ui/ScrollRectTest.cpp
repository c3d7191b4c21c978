// The scroll view: wheel, drag against tap, fling, the content's ends, scrolling a row into view,
// and the viewport's mask on picking.

#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace omnibus::test {
namespace {

constexpr double kFrame = 1.0 / 60;

// A 600 x 800 viewport (x 240..840, y 560..1360) over a list of ten 200-unit rows, each a
// button: rows 0 to 3 show at the start, the content's top on the viewport's top.
struct ListScene : UiScene {
  static constexpr float kTop = 1360;
  static constexpr float kBottom = 560;

  explicit ListScene(int rowCount = 10) {
    viewport.AddComponent<RectTransform>().Place({0, 0}, {600, 800}, {540, 960});
    viewport.AddComponent<Image>().color = {1, 1, 1, 0};
    viewport.AddComponent<RectMask>();
    scroll.content = &content.AddComponent<RectTransform>();
    TopAligned(*scroll.content, {600, 200.0f * rowCount}, 0);
    for (int i = 0; i < rowCount; ++i) {
      GameObject& row = world.CreateGameObject("Row" + std::to_string(i), &content.transform());
      TopAligned(row.AddComponent<RectTransform>(), {600, 200}, -200.0f * i);
      row.AddComponent<Image>();
      row.AddComponent<Button>().onClick.AddListener([this, i] { clicked.push_back(i); });
    }
    world.Frame(kFrame);
  }

  static void TopAligned(RectTransform& rt, Vector2 size, float y) {
    rt.anchorMin = rt.anchorMax = {0.5f, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = size;
    rt.SetAnchoredPosition({0, y});
  }
  /// The content's top edge on the canvas.
  float ContentTop() const { return scroll.content->canvasRect().y + scroll.content->canvasRect().height; }
  UiRect RowRect(int i) { return world.Find("Row" + std::to_string(i))->GetComponent<RectTransform>()->canvasRect(); }
  /// A press at `from`, moved in `steps` equal moves (a frame after each) by `by`, released.
  void Drag(Vector2 from, Vector2 by, int steps = 1) {
    ui().PointerDown(Pixels(from));
    for (int i = 1; i <= steps; ++i) {
      ui().PointerMove(Pixels({from.x + by.x * i / steps, from.y + by.y * i / steps}));
      world.Frame(kFrame);
    }
    ui().PointerUp(Pixels({from.x + by.x, from.y + by.y}));
  }

  GameObject& viewport = world.CreateGameObject("Viewport", &canvasObject.transform());
  ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
  GameObject& content = world.CreateGameObject("Content", &viewport.transform());
  std::vector<int> clicked;
};

TEST(ScrollRect, TheWheelScrollsTheViewUnderThePointerBetweenTheContentsEnds) {
  ListScene s;
  const Vector3 overList = UiScene::Pixels({540, 900});
  EXPECT_TRUE(s.ui().Wheel(1, overList));  // away from the player at the top: nothing to show
  EXPECT_FLOAT_EQ(s.ContentTop(), ListScene::kTop);
  EXPECT_FLOAT_EQ(s.scroll.normalizedPosition().y, 1);
  EXPECT_TRUE(s.ui().Wheel(-1, overList));
  EXPECT_FLOAT_EQ(s.ContentTop(), ListScene::kTop + s.scroll.scrollSensitivity);
  for (int i = 0; i < 20; ++i) s.ui().Wheel(-1, overList);
  EXPECT_FLOAT_EQ(s.scroll.content->canvasRect().y, ListScene::kBottom);  // the last row on the bottom edge
  EXPECT_FLOAT_EQ(s.scroll.normalizedPosition().y, 0);
  s.world.Frame(kFrame);
  EXPECT_FLOAT_EQ(s.scroll.content->canvasRect().y, ListScene::kBottom);

  // Over other widgets the wheel is the UI's and moves nothing; over the world it is the world's.
  int ignored = 0;
  s.ButtonWidget("Close", {100, 100}, {100, 100}, &ignored);
  EXPECT_TRUE(s.ui().Wheel(1, UiScene::Pixels({100, 100})));
  EXPECT_FALSE(s.ui().Wheel(1, UiScene::Pixels({100, 1800})));
  EXPECT_FLOAT_EQ(s.scroll.content->canvasRect().y, ListScene::kBottom);
}

TEST(ScrollRect, APressThatMovesPastTheThresholdDragsAndClicksNothing) {
  struct Case {
    Vector2 by;      // canvas units
    bool clicks;
    float scrolled;  // how far the content's top rose
  };
  const float under = UiSystem::kDragThreshold * 0.8f;
  const std::vector<Case> cases = {
      {{0, 0}, true, 0},
      {{under, -under * 0.5f}, true, 0},             // a shaky tap is still a tap
      {{0, 300}, false, 300},                        // the row stays under the finger
      {{0, -300}, false, 0},                         // at the top already
      {{200, 0}, false, 0},                          // sideways on a vertical list: a drag, nowhere to go
  };
  for (const Case& c : cases) {
    ListScene s;
    s.Drag({540, 1250}, c.by);  // on row 0
    EXPECT_EQ(s.clicked.size(), c.clicks ? 1u : 0u) << c.by.x << ", " << c.by.y;
    EXPECT_NEAR(s.ContentTop() - ListScene::kTop, c.scrolled, 1e-3f) << c.by.x << ", " << c.by.y;
    EXPECT_FALSE(s.world.Find("Row0")->GetComponent<Button>()->pressed());
  }
}

TEST(ScrollRect, AFlingCarriesOnAfterTheReleaseAndStopsWithinTheEnds) {
  ListScene s;
  s.Drag({540, 700}, {0, 150}, 5);  // 30 units a frame: 1800 units per second
  const float released = s.ContentTop();
  EXPECT_GT(s.scroll.velocity().y, 500);
  s.world.Frame(kFrame);
  EXPECT_GT(s.ContentTop(), released);
  for (int i = 0; i < 600 && s.scroll.velocity().y != 0; ++i) s.world.Frame(kFrame);
  EXPECT_EQ(s.scroll.velocity().y, 0);
  const float rest = s.ContentTop();
  EXPECT_GT(rest, released + 100);
  EXPECT_LE(rest, ListScene::kTop + 1200 + 1e-3f);  // 2000 long in an 800 view
  s.world.Frame(kFrame);
  EXPECT_EQ(s.ContentTop(), rest);
  EXPECT_TRUE(s.clicked.empty());
}

TEST(ScrollRect, AHardFlingEndsOnTheEndAndAPressCatchesAFling) {
  ListScene hard;
  hard.Drag({540, 600}, {0, 700}, 5);
  for (int i = 0; i < 600 && hard.scroll.velocity().y != 0; ++i) hard.world.Frame(kFrame);
  EXPECT_FLOAT_EQ(hard.scroll.content->canvasRect().y, ListScene::kBottom);
  hard.scroll.SetNormalizedPosition({0, 1});
  hard.Drag({540, 700}, {0, 150}, 5);
  hard.ui().PointerDown(UiScene::Pixels({540, 900}));
  const float caught = hard.ContentTop();
  hard.world.Frame(kFrame);
  EXPECT_EQ(hard.ContentTop(), caught);
  hard.ui().PointerUp(UiScene::Pixels({540, 900}));
  EXPECT_EQ(hard.clicked.size(), 1u);  // the press that caught it was a tap
}

TEST(ScrollRect, AListClosedOrFreedMidDragLetsThePressGo) {
  for (const bool freed : {false, true}) {
    ListScene s;
    s.ui().PointerDown(UiScene::Pixels({540, 700}));
    s.ui().PointerMove(UiScene::Pixels({540, 800}));
    const float top = s.ContentTop();
    if (freed) {
      Destroy(s.viewport);
      s.world.Frame(kFrame);
    } else {
      s.viewport.SetActive(false);
    }
    s.ui().PointerMove(UiScene::Pixels({540, 900}));
    EXPECT_TRUE(s.ui().PointerUp(UiScene::Pixels({540, 900})));
    EXPECT_TRUE(s.clicked.empty());
    if (!freed) {
      s.viewport.SetActive(true);
      s.world.Frame(kFrame);
      EXPECT_EQ(s.ContentTop(), top);
      EXPECT_FALSE(s.scroll.dragging());
    }
  }
}

TEST(ScrollRect, ScrollIntoViewAndTheNormalizedPosition) {
  ListScene s;
  s.scroll.ScrollIntoView(*s.world.Find("Row7")->GetComponent<RectTransform>());
  EXPECT_FLOAT_EQ(s.RowRect(7).y, ListScene::kBottom);  // comes in from below: on the bottom edge
  s.scroll.ScrollIntoView(*s.world.Find("Row5")->GetComponent<RectTransform>());
  EXPECT_FLOAT_EQ(s.RowRect(7).y, ListScene::kBottom);  // already inside: nothing moves
  s.scroll.ScrollIntoView(*s.world.Find("Row1")->GetComponent<RectTransform>());
  EXPECT_FLOAT_EQ(s.RowRect(1).y + 200, ListScene::kTop);
  s.scroll.SetNormalizedPosition({0, 0.5f});
  EXPECT_FLOAT_EQ(s.ContentTop(), ListScene::kTop + 600);
  EXPECT_FLOAT_EQ(s.scroll.normalizedPosition().y, 0.5f);
  s.scroll.SetNormalizedPosition({0, -3});
  EXPECT_FLOAT_EQ(s.scroll.content->canvasRect().y, ListScene::kBottom);

  // The content grown shorter while scrolled down comes back inside the view.
  s.scroll.content->sizeDelta.y = 1000;
  s.world.Frame(kFrame);
  EXPECT_FLOAT_EQ(s.scroll.content->canvasRect().y, ListScene::kBottom);
}

TEST(ScrollRect, ContentShorterThanTheViewDoesNotScroll) {
  ListScene s(3);  // 600 long in an 800 view
  s.ui().Wheel(-3, UiScene::Pixels({540, 1200}));
  s.Drag({540, 1250}, {0, 300});
  s.scroll.SetNormalizedPosition({0, 0});
  s.scroll.ScrollIntoView(*s.world.Find("Row2")->GetComponent<RectTransform>());
  s.world.Frame(kFrame);
  EXPECT_FLOAT_EQ(s.ContentTop(), ListScene::kTop);
  EXPECT_TRUE(s.clicked.empty());
}

TEST(ScrollRect, TheMaskKeepsThePointerFromRowsOutOfView) {
  ListScene s;
  GameObject& below = *s.world.Find("Row4");  // y 360..560, under the viewport
  EXPECT_EQ(s.ui().Pick(UiScene::Pixels({540, 460})), nullptr);
  s.scroll.ScrollIntoView(*below.GetComponent<RectTransform>());
  EXPECT_EQ(s.ui().Pick(UiScene::Pixels({540, 660})), &below);

  // A mask inside the mask: only the overlap of the two catches the pointer.
  GameObject& inner = s.Widget("Inner", below, {300, 100}, {800, 100});  // x 140..940 on the canvas
  inner.AddComponent<RectMask>();
  GameObject& wide = s.Widget("Wide", inner, {400, 50}, {800, 100});
  wide.AddComponent<Image>();
  EXPECT_EQ(s.ui().Pick(UiScene::Pixels({800, 660})), &wide);
  EXPECT_EQ(s.ui().Pick(UiScene::Pixels({200, 660})), nullptr);  // inside Inner, outside the viewport
}

TEST(ScrollRect, ScriptsSeeRowsOutOfViewAsHiddenAndClickThemIntoView) {
  ListScene s;
  GameObject& row = *s.world.Find("Row8");
  EXPECT_FALSE(UiSystem::IsShown(row));
  EXPECT_TRUE(UiSystem::IsInteractable(row));
  EXPECT_TRUE(s.ui().ClickByName("Row8"));
  EXPECT_EQ(s.clicked, (std::vector<int>{8}));
  EXPECT_TRUE(UiSystem::IsShown(row));
  EXPECT_TRUE(UiSystem::IsShown(s.viewport));  // clear itself, shown by its rows
  const Vector2 at = s.canvas.ScreenToCanvas({s.ui().clickPosition().x, s.ui().clickPosition().y});
  EXPECT_TRUE(s.viewport.GetComponent<RectTransform>()->canvasRect().Contains(at));
}

}  // namespace
}  // namespace omnibus::test
