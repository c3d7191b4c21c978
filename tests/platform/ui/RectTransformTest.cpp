// Layout: anchors in the parent's rectangle, pivot, size, position and the scale of each level.

#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace omnibus::test {
namespace {

// Computes rectangles in canvas units, with y upwards and x, y at the lower left corner, and
// compares them with values worked out by hand. The first test lays out one child in a fixed
// panel, a table row at a time, setting anchors, pivot, size, position and scales before it asks
// for the result. The second changes the screen size under an existing canvas and checks the root,
// the canvas object and a stretched child against the same rectangle. Both build a new UiScene for
// each row, but the screen size is shared and outlives them.
struct LayoutCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, position;
  Vector2 parentScale{1, 1};
  Vector2 ownScale{1, 1};
  UiRect expected;
};

// Compares field by field so that a failure names both the edge and the case.
void ExpectRect(const UiRect& actual, const UiRect& expected, const char* what) {
  EXPECT_FLOAT_EQ(actual.x, expected.x) << what;
  EXPECT_FLOAT_EQ(actual.y, expected.y) << what;
  EXPECT_FLOAT_EQ(actual.width, expected.width) << what;
  EXPECT_FLOAT_EQ(actual.height, expected.height) << what;
}

TEST(RectTransform, LaysOutInTheParentsRectangle) {
  // The parent panel: 400 x 200 centred on (300, 500), so (100, 400) to (500, 600).
  const std::vector<LayoutCase> cases = {
      {"point anchor", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {1, 1}, {1, 1}, {260, 495, 100, 50}},
      {"stretched, 10 in", {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20}, {0, 0}, {1, 1}, {1, 1}, {110, 410, 380, 180}},
      {"bottom strip", {0, 0}, {1, 0}, {.5f, 0}, {0, 40}, {0, 0}, {1, 1}, {1, 1}, {100, 400, 400, 40}},
      {"pivot top-left on the top-right corner", {1, 1}, {1, 1}, {0, 1}, {50, 50}, {0, 0}, {1, 1}, {1, 1}, {500, 550, 50, 50}},
      {"parent scaled 2 around its pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {2, 2}, {1, 1}, {220, 490, 200, 100}},
      {"own scale 0.5 around its pivot", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50}, {10, 20}, {1, 1}, {.5f, .5f}, {285, 507.5f, 50, 25}},
      {"both scales", {0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}, {.5f, 1}, {2, 1}, {200, 400, 100, 100}},
  };
  for (const LayoutCase& c : cases) {
    UiScene s;
    GameObject& panel = s.Widget("Panel", s.canvasObject, {300, 500}, {400, 200});
    panel.transform().localScale = {c.parentScale.x, c.parentScale.y, 1};
    GameObject& child = s.world.CreateGameObject("Child", &panel.transform());
    RectTransform& rt = child.AddComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.sizeDelta = c.sizeDelta;
    rt.SetAnchoredPosition(c.position);
    child.transform().localScale = {c.ownScale.x, c.ownScale.y, 1};
    ExpectRect(rt.canvasRect(), c.expected, c.what);
    // Scales multiply down the levels, so 0.5 on the parent and 2 on the child give 1.
    EXPECT_FLOAT_EQ(rt.canvasScale().x, c.parentScale.x * c.ownScale.x) << c.what;
  }
}

TEST(RectTransform, RootFollowsTheScreenShape) {
  struct ScreenCase {
    int width, height;
    float scale;
    UiRect root;
  };
  // The smaller of width / 1080 and height / 1920 is the scale, so the 1080 x 1920 area always
  // fits. At 1080 x 1080 that is 0.5625, and 1080 / 0.5625 makes the root 1920 wide.
  const std::vector<ScreenCase> cases = {
      {540, 960, 0.5f, {0, 0, 1080, 1920}},
      {1080, 1080, 0.5625f, {0, 0, 1920, 1920}},   // wider: the sides show more
      {540, 1200, 0.5f, {0, 0, 1080, 2400}},       // taller: more above and below
  };
  for (const ScreenCase& c : cases) {
    UiScene s;
    // Set after the scene is built, and no frame is run: the canvas has to follow the new size by
    // itself.
    Screen::SetSize(c.width, c.height);
    EXPECT_FLOAT_EQ(s.canvas.scaleFactor(), c.scale);
    ExpectRect(s.canvas.rootRect(), c.root, "root");
    ExpectRect(s.canvasObject.GetComponent<RectTransform>()->canvasRect(), c.root, "canvas object");
    RectTransform& full = s.world.CreateGameObject("Full", &s.canvasObject.transform()).AddComponent<RectTransform>();
    full.Stretch();
    ExpectRect(full.canvasRect(), c.root, "stretched");
    const Vector2 back = s.canvas.ScreenToCanvas(s.canvas.CanvasToScreen({100, 200}));
    EXPECT_FLOAT_EQ(back.x, 100);
    EXPECT_FLOAT_EQ(back.y, 200);
  }
  // Puts the shared size back for the tests that run after this one.
  Screen::SetSize(540, 960);
}

}  // namespace
}  // namespace omnibus::test
