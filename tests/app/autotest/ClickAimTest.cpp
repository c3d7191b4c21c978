/*
 * Checks where a scripted click or slide should press, and the reason given when a player could
 * not do it. ClickScene builds a canvas with a scrolling list and one widget for each kind of
 * obstacle. AimClick and AimSlide return a point in pixels, or a fault text, and the tests then
 * send that point through the UI system as a pointer press and release. An aim therefore counts as
 * right only if the intended button or slider reacts.
 */
#include "app/autotest/ClickAim.h"

#include "app/autotest/ObjectPath.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace omnibus::test {
namespace {

// A 600 x 400 list (y 760..1160 on the canvas) of eight 200-unit rows, each a button with a
// label: rows 0 and 1 show. Beside it a greyed button, a switched-off one, a plain picture, a
// button under an overlay, and a closed panel's button.
struct ClickScene : UiScene {
  ClickScene() {
    viewport.AddComponent<RectTransform>().Place({0, 0}, {600, 400}, {540, 960});
    viewport.AddComponent<Image>().color = {1, 1, 1, 0};
    viewport.AddComponent<RectMask>();
    RectTransform& list = content.AddComponent<RectTransform>();
    TopAligned(list, {600, 1600}, 0);
    scroll.content = &list;
    for (int i = 0; i < 8; ++i) {
      GameObject& row = world.CreateGameObject("Row" + std::to_string(i), &content.transform());
      // Row i starts 200 * i units below the top of the content. Row 6 covers 1200 to 1400, far
      // outside the 400 units that show before scrolling.
      TopAligned(row.AddComponent<RectTransform>(), {600, 200}, -200.0f * i);
      row.AddComponent<Image>();
      // The index is captured by value, so each row reports its own number; the scene is captured
      // by pointer and must stay where it was built.
      row.AddComponent<Button>().onClick.AddListener([this, i] { clicked = i; });
      GameObject& label = world.CreateGameObject("Label", &row.transform());
      label.AddComponent<RectTransform>().Stretch(20);
      label.AddComponent<Text>().text = "Row";
    }
    ButtonWidget("Greyed", {200, 300}, {150, 150}, &clicks).interactable = false;
    ButtonWidget("SwitchedOff", {400, 300}, {150, 150}, &clicks).enabled = false;
    ImageWidget("Picture", canvasObject, {600, 300}, {150, 150});
    ButtonWidget("Behind", {800, 300}, {150, 150}, &clicks);
    // Has the same centre as Behind and twice its side, so no part of that button is left
    // uncovered.
    ImageWidget("Overlay", canvasObject, {800, 300}, {300, 300});
    GameObject& panel = Widget("Panel", canvasObject, {540, 1700}, {400, 200});
    // Only the panel is switched off; Close stays active itself, so the fault has to name the
    // ancestor that hides it.
    panel.SetActive(false);
    GameObject& close = Widget("Close", panel, {100, 100}, {100, 100});
    close.AddComponent<Image>();
    close.AddComponent<Button>();
    ImageWidget("Faded", canvasObject, {200, 1700}, {100, 100}).enabled = false;
    world.Frame(1.0 / 60);
  }

  // Anchors and pivot at the top centre make y the offset from the parent's top edge, with
  // negative values going down.
  static void TopAligned(RectTransform& rt, Vector2 size, float y) {
    rt.anchorMin = rt.anchorMax = {0.5f, 1};
    rt.pivot = {0.5f, 1};
    rt.sizeDelta = size;
    rt.SetAnchoredPosition({0, y});
  }
  GameObject& Named(const std::string& name) { return *world.Find(name); }

  // Members are initialised in this order before the constructor body runs, so viewport must come
  // before scroll and content, which use it.
  GameObject& viewport = world.CreateGameObject("Viewport", &canvasObject.transform());
  ScrollRect& scroll = viewport.AddComponent<ScrollRect>();
  GameObject& content = world.CreateGameObject("Content", &viewport.transform());
  int clicked = -1;
  int clicks = 0;
};

TEST(ClickAim, ARowBelowTheFoldIsScrolledIntoViewAndItsLabelWorksItsButton) {
  for (const bool onLabel : {false, true}) {
    // A new scene for each pass starts with the list unscrolled and clicked at -1, so the second
    // pass can't succeed on the first one's result.
    ClickScene s;
    GameObject& row = s.Named("Row6");
    GameObject& target = onLabel ? row.transform().GetChild(0).gameObject() : row;
    const ClickAim aim = AimClick(s.world, target);
    ASSERT_EQ(aim.fault, "") << onLabel;
    // Two canvas units make one pixel here, so the list's 760..1160 becomes 380..580 in pixels.
    EXPECT_GE(aim.pixels.y, 760 / 2.0f);
    EXPECT_LE(aim.pixels.y, 1160 / 2.0f);
    s.ui().PointerDown(aim.pixels);
    s.ui().PointerUp(aim.pixels);
    EXPECT_EQ(s.clicked, 6) << onLabel;
  }
}

TEST(ClickAim, SaysWhyAPlayerCouldNotClick) {
  ClickScene s;
  const struct {
    const char* name;
    const char* fault;
  } cases[] = {
      {"Greyed", "not interactable"},
      {"SwitchedOff", "not interactable"},
      {"Picture", "not interactable: it has no button"},
      {"Behind", "covered by Canvas/Overlay"},
      {"Close", "hidden: Canvas/Panel is inactive"},
      {"Faded", "hidden: it is not drawn"},
  };
  for (const auto& c : cases) {
    std::string error;
    GameObject* target = ResolvePath(s.world, c.name, error);
    ASSERT_NE(target, nullptr) << error;
    EXPECT_EQ(AimClick(s.world, *target).fault, c.fault) << c.name;
  }
}

TEST(ClickAim, ASlidePressesAtItsFractionOfTheSliderAndMovesItThere) {
  ClickScene s;
  GameObject& strip = s.ImageWidget("Volume", s.canvasObject, {540, 1400}, {400, 100}).gameObject();
  Slider& slider = strip.AddComponent<Slider>();
  s.world.Frame(1.0 / 60);
  for (const float fraction : {0.0f, 0.25f, 1.0f}) {
    const ClickAim aim = AimSlide(s.world, strip, fraction);
    ASSERT_EQ(aim.fault, "") << fraction;
    UiSystem& ui = s.world.system<UiSystem>();
    ui.PointerDown(aim.pixels);
    ui.PointerUp(aim.pixels);
    // The tolerance of 0.01 is 4 units on a slider 400 units wide.
    EXPECT_NEAR(slider.value(), fraction, 0.01f);
  }
  EXPECT_EQ(AimSlide(s.world, s.Named("Picture"), 0.5f).fault, "not a slider");
  s.ImageWidget("Cover", s.canvasObject, {640, 1400}, {100, 100});
  // The slider runs from x 340 to 740, so 0.75 presses at 340 + 300 = 640, the middle of the
  // cover, which spans 590 to 690.
  EXPECT_EQ(AimSlide(s.world, strip, 0.75f).fault, "covered by Canvas/Cover");
}

}  // namespace
}  // namespace omnibus::test
