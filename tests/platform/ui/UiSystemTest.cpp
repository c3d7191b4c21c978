// The pointer through the widgets: picking, presses, clicks and slider drags.

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

#include <gtest/gtest.h>

namespace omnibus::test {
namespace {

// Pick goes by draw order: a canvas with a higher sortingOrder beats a lower one, and within a
// canvas a later sibling or a child beats what was drawn before it. A widget's position counts
// from its parent's bottom-left corner, so ChildOfBack is centred on 300 + 50 = 350 on both axes.
TEST(UiSystem, PicksTheFrontMostTargetUnderThePoint) {
  UiScene s;
  Image& back = s.ImageWidget("Back", s.canvasObject, {500, 500}, {400, 400});
  Image& front = s.ImageWidget("Front", s.canvasObject, {500, 500}, {100, 100});
  Image& child = s.ImageWidget("ChildOfBack", back.gameObject(), {50, 50}, {100, 100});  // (300, 300)-(400, 400)
  GameObject& top = s.MakeCanvas("Top", 5);
  Image& overlay = s.ImageWidget("Overlay", top, {900, 900}, {200, 200});
  s.MakeCanvas("Under", -1);  // drawn first, so it never covers the others
  Image& under = s.ImageWidget("UnderImage", *s.world.Find("Under"), {500, 500}, {1000, 1000});
  Text& label = s.Widget("Label", s.canvasObject, {700, 700}, {100, 100}).AddComponent<Text>();

  struct PickCase {
    Vector2 at;
    GameObject* expected;
  };
  // Back covers 300..700 on both axes and UnderImage 0..1000. The point (700, 700) is Back's very
  // corner, so that row also needs a rectangle's far edge to count as inside; otherwise UnderImage
  // would be picked. (1050, 1900) lies outside them all.
  const std::vector<PickCase> cases = {
      {{500, 500}, &front.gameObject()},
      {{650, 650}, &back.gameObject()},
      {{350, 350}, &child.gameObject()},
      {{900, 900}, &overlay.gameObject()},
      {{700, 700}, &back.gameObject()},  // a label does not catch the pointer
      {{100, 100}, &under.gameObject()},
      {{1050, 1900}, nullptr},
  };
  for (const PickCase& c : cases) {
    EXPECT_EQ(s.ui().Pick(UiScene::Pixels(c.at)), c.expected) << c.at.x << ", " << c.at.y;
  }

  // Front still covers the point but no longer catches the pointer, so the pick falls to Back
  // behind it.
  front.raycastTarget = false;
  EXPECT_EQ(s.ui().Pick(UiScene::Pixels({500, 500})), &back.gameObject());
  back.gameObject().SetActive(false);  // takes its child with it
  EXPECT_EQ(s.ui().Pick(UiScene::Pixels({350, 350})), &under.gameObject());
  // No frame runs between Destroy and the next check, so an object waiting to be freed must
  // already be left out of the pick.
  Destroy(under.gameObject());
  EXPECT_FALSE(s.ui().IsOverUi(UiScene::Pixels({350, 350})));
  (void)label;
}

TEST(UiSystem, ClickIsAPressAndReleaseOnTheSameButton) {
  UiScene s;
  int clicks = 0;
  int otherClicks = 0;
  Button& button = s.ButtonWidget("Buy", {200, 200}, {200, 100}, &clicks);
  s.ButtonWidget("Other", {600, 200}, {200, 100}, &otherClicks);
  // A label over the button: the press goes through it to the button.
  s.ImageWidget("Icon", button.gameObject(), {50, 50}, {40, 40});

  // Buy covers x 100..300 and Icon x 130..170, so this press lands on Icon, which has no Button,
  // and is handed up to its parent. The release at (250, 220) is on Buy's own image: press and
  // release are matched by button, not by the graphic picked.
  EXPECT_TRUE(s.ui().PointerDown(UiScene::Pixels({150, 200})));
  EXPECT_TRUE(button.pressed());
  EXPECT_TRUE(s.ui().Captured());
  EXPECT_TRUE(s.ui().PointerUp(UiScene::Pixels({250, 220})));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button.pressed());

  // Pressed on the button, released elsewhere: nothing, even over another button.
  s.ui().PointerDown(UiScene::Pixels({200, 200}));
  // Leaving the button clears its pressed look, but the pointer stays captured, which is why the
  // release below still reports true without a click.
  s.ui().PointerMove(UiScene::Pixels({600, 200}));
  EXPECT_FALSE(button.pressed());
  EXPECT_TRUE(s.ui().PointerUp(UiScene::Pixels({600, 200})));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(otherClicks, 0);

  // A press on the world is not the UI's.
  EXPECT_FALSE(s.ui().PointerDown(UiScene::Pixels({900, 1500})));
  EXPECT_FALSE(s.ui().Captured());
  // The release is over Buy, but its press began on the world, so it is neither the UI's nor a
  // click.
  EXPECT_FALSE(s.ui().PointerUp(UiScene::Pixels({200, 200})));
  EXPECT_EQ(clicks, 1);

  // Greyed: the press still stops at it, but nothing runs.
  button.interactable = false;
  EXPECT_TRUE(s.ui().PointerDown(UiScene::Pixels({200, 200})));
  EXPECT_FALSE(button.pressed());
  EXPECT_TRUE(s.ui().PointerUp(UiScene::Pixels({200, 200})));
  EXPECT_EQ(clicks, 1);
}

TEST(UiSystem, ButtonDestroyedWhileHeldIsForgotten) {
  UiScene s;
  int clicks = 0;
  Button& button = s.ButtonWidget("Buy", {200, 200}, {200, 100}, &clicks);
  s.ui().PointerDown(UiScene::Pixels({200, 200}));
  // Destroyed between press and release. After the frame below, the button reference dangles and
  // must not be used again, so the test goes on through the UiSystem and the counter alone.
  Destroy(button.gameObject());
  s.world.Frame(0.01);  // freed
  s.ui().PointerMove(UiScene::Pixels({200, 200}));
  // The press began on the UI, so the release still belongs to it although its button is gone.
  EXPECT_TRUE(s.ui().PointerUp(UiScene::Pixels({200, 200})));
  EXPECT_EQ(clicks, 0);
}

TEST(UiSystem, ClickByNameFindsAnActiveButton) {
  UiScene s;
  int hidden = 0;
  int shown = 0;
  s.Widget("Close", s.canvasObject, {100, 100}, {10, 10});  // the same name, without a Button
  Button& first = s.ButtonWidget("Close", {100, 100}, {100, 100}, &hidden);
  first.gameObject().SetActive(false);
  s.ButtonWidget("Close", {300, 100}, {100, 100}, &shown);

  // The search has to go past two earlier objects of the same name, one without a Button and one
  // inactive, to reach the third.
  EXPECT_TRUE(s.ui().ClickByName("Close"));
  EXPECT_EQ(hidden, 0);
  EXPECT_EQ(shown, 1);
  EXPECT_FALSE(s.ui().ClickByName("Nothing"));
  s.world.Find("Close")->SetActive(false);  // the plain one
  // Find has to skip inactive objects here: with the plain one switched off and the first button
  // hidden, it must give the shown button. If it gave the hidden one, the shown button would stay
  // clickable and the checks below would fail.
  s.world.Find("Close")->GetComponent<Button>()->interactable = false;
  EXPECT_FALSE(s.ui().ClickByName("Close"));
  EXPECT_EQ(shown, 1);
}

TEST(UiSystem, SwitchedOffGraphicsAndButtonsAreAsIfTheyWereNotThere) {
  UiScene s;
  int rowClicks = 0;
  int buyClicks = 0;
  Button& row = s.ButtonWidget("Row", {500, 500}, {600, 200}, &rowClicks);
  Image& buy = s.ImageWidget("Buy", row.gameObject(), {450, 100}, {200, 100});  // (650, 450) on the canvas
  Button& buyButton = buy.gameObject().AddComponent<Button>();
  buyButton.onClick.AddListener([&] { ++buyClicks; });
  // Row starts at (200, 400), so Buy covers x 550..750 and y 450..550. This point is on Buy's
  // lower edge, which counts as inside, and well within Row.
  const Vector3 onBuy = UiScene::Pixels({650, 450});

  // A disabled Button is passed over in the search up the parents, unlike one that is not
  // interactable, which stops the press. The image is still on, so Pick still gives Buy.
  buyButton.enabled = false;  // the press goes on to the row's button
  EXPECT_EQ(s.ui().Pick(onBuy), &buy.gameObject());
  s.ui().PointerDown(onBuy);
  EXPECT_FALSE(buyButton.pressed());
  s.ui().PointerUp(onBuy);
  EXPECT_FALSE(buyButton.Click());
  EXPECT_EQ(buyClicks, 0);
  EXPECT_EQ(rowClicks, 1);

  buy.enabled = false;  // not picked at all: the row's own image takes the press
  EXPECT_EQ(s.ui().Pick(onBuy), &row.gameObject());
  EXPECT_TRUE(buy.gameObject().activeInHierarchy());
  // Even with its Button back on, Buy gets no press while its image is off, because the pointer
  // reaches a button through a picked graphic.
  buyButton.enabled = true;
  s.ui().PointerDown(onBuy);
  s.ui().PointerUp(onBuy);
  EXPECT_EQ(buyClicks, 0);
  EXPECT_EQ(rowClicks, 2);
}

TEST(UiSystem, CanvasGroupsLetThePointerThroughLockButtonsAndMultiplyAlphas) {
  struct Case {
    bool interactable;
    bool blocksRaycasts;
    bool picked;  // the press stops at the panel's button rather than the backdrop
    bool clicks;
  };
  // The two flags act separately: blocksRaycasts decides whether the pointer finds the panel's
  // widgets, interactable whether a found button reacts. A pointer click needs both.
  const std::vector<Case> cases = {
      {true, true, true, true},
      {false, true, true, false},  // a panel mid-fade: presses stop but do nothing
      {true, false, false, false},
      {false, false, false, false},
  };
  // A fresh scene for each row keeps the clicks and group settings of one row out of the next.
  for (const Case& c : cases) {
    UiScene s;
    int clicks = 0;
    Image& backdrop = s.ImageWidget("Backdrop", s.canvasObject, {540, 960}, {1080, 1920});
    GameObject& panel = s.Widget("Panel", s.canvasObject, {540, 960}, {800, 800});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    group.interactable = c.interactable;
    group.blocksRaycasts = c.blocksRaycasts;
    Image& image = s.ImageWidget("Claim", panel, {400, 400}, {200, 100});
    Button& button = image.gameObject().AddComponent<Button>();
    button.onClick.AddListener([&] { ++clicks; });
    const Vector3 onButton = UiScene::Pixels({540, 960});
    EXPECT_EQ(s.ui().Pick(onButton), c.picked ? &image.gameObject() : &backdrop.gameObject());
    s.ui().PointerDown(onButton);
    EXPECT_EQ(button.pressed(), c.clicks);
    s.ui().PointerUp(onButton);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0);
    // A click by name does not go through the pointer, so blocksRaycasts plays no part: the third
    // row clicks here though its pointer press went to the backdrop. It must stay after the check
    // of clicks, since it adds one itself.
    EXPECT_EQ(s.ui().ClickByName("Claim"), c.interactable);
    EXPECT_EQ(UiSystem::IsInteractable(image.gameObject()), c.interactable);
  }

  UiScene s;
  GameObject& outer = s.Widget("Outer", s.canvasObject, {540, 960}, {800, 800});
  outer.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = s.Widget("Inner", outer, {400, 400}, {400, 400});
  inner.AddComponent<CanvasGroup>().alpha = 0.4f;
  s.ImageWidget("Icon", inner, {200, 200}, {100, 100});
  std::vector<UiDrawItem> items;
  UiSystem::DrawOrder(s.canvas, items);
  // Objects without a graphic get an item too, parents before children: the canvas, Outer, Inner
  // and Icon. Icon has no group of its own and takes the product of those above it, 0.5 * 0.4 =
  // 0.2.
  ASSERT_EQ(items.size(), 4u);
  EXPECT_FLOAT_EQ(items[1].alpha, 0.5f);
  EXPECT_FLOAT_EQ(items[3].alpha, 0.2f);
}

TEST(UiSystem, ShownAndInteractableAsAScriptAsks) {
  UiScene s;
  GameObject& panel = s.Widget("Panel", s.canvasObject, {540, 960}, {800, 800});  // no graphic
  Button& buy = s.ImageWidget("Buy", panel, {400, 400}, {200, 100}).gameObject().AddComponent<Button>();
  Image& greyed = s.ImageWidget("Greyed", panel, {100, 100}, {100, 100});
  greyed.gameObject().AddComponent<Button>().interactable = false;
  Image& off = s.ImageWidget("Off", panel, {200, 100}, {100, 100});
  off.enabled = false;
  Image& clear = s.ImageWidget("Clear", s.canvasObject, {100, 100}, {100, 100});
  clear.color.a = 0;
  GameObject& faded = s.Widget("Faded", s.canvasObject, {100, 100}, {100, 100});
  faded.AddComponent<CanvasGroup>().alpha = 0;
  Image& underFaded = s.ImageWidget("UnderFaded", faded, {50, 50}, {100, 100});
  GameObject& window = s.Widget("Window", s.canvasObject, {100, 100}, {100, 100});
  window.AddComponent<RectMask>();
  // Window covers 50..150 on both axes and this image 500..600, so the mask cuts it away whole.
  // Window has no graphic and no other child, so it does not count as shown either.
  Image& clipped = s.ImageWidget("Clipped", window, {500, 500}, {100, 100});
  GameObject& hidden = s.Widget("Hidden", s.canvasObject, {100, 100}, {100, 100});
  Image& underHidden = s.ImageWidget("UnderHidden", hidden, {50, 50}, {100, 100});
  hidden.SetActive(false);
  GameObject& house = s.world.CreateGameObject("House");  // the world's, off every canvas

  struct Case {
    GameObject* object;
    bool shown;
    bool interactable;
  };
  // Being shown takes an enabled graphic with some alpha left after its groups, in an active
  // branch and inside its mask, on the object or below it. House is on no canvas, so none of this
  // applies to it and it counts as shown, though not as interactable.
  const std::vector<Case> cases = {
      {&buy.gameObject(), true, true},
      {&panel, true, false},  // shown by its children
      {&greyed.gameObject(), true, false},
      {&off.gameObject(), false, false},
      {&clear.gameObject(), false, false},
      {&faded, false, false},
      {&underFaded.gameObject(), false, false},
      {&clipped.gameObject(), false, false},
      {&window, false, false},
      {&underHidden.gameObject(), false, false},
      {&house, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UiSystem::IsShown(*c.object), c.shown) << c.object->name;
    EXPECT_EQ(UiSystem::IsInteractable(*c.object), c.interactable) << c.object->name;
  }
  buy.enabled = false;
  EXPECT_FALSE(UiSystem::IsInteractable(buy.gameObject()));
  EXPECT_FALSE(s.ui().ClickByName("Buy"));
}

TEST(ClickEvent, ListenersRunInOrderAndMayRemoveEachOther) {
  UiScene s;
  int ignored = 0;
  Button& button = s.ButtonWidget("B", {100, 100}, {100, 100}, &ignored);
  // Drops the counting listener that ButtonWidget adds, so the test's own listeners are the whole
  // list.
  button.onClick.RemoveAllListeners();
  std::vector<int> calls;
  // Declared ahead of the first listener, which captures it by reference; the real token is
  // assigned before Click runs, so the listener removes the right one.
  ClickEvent::Token second = 0;
  button.onClick.AddListener([&] {
    calls.push_back(1);
    button.onClick.RemoveListener(second);
    button.onClick.AddListener([&] { calls.push_back(3); });
  });
  second = button.onClick.AddListener([&] { calls.push_back(2); });
  EXPECT_TRUE(button.Click());
  // Changes made during a click take effect unevenly: the removed second listener is skipped in
  // the same click, while the newly added one does not run in it.
  EXPECT_EQ(calls, (std::vector<int>{1}));
  // An empty function is refused when it is added rather than failing later at a click.
  EXPECT_THROW(button.onClick.AddListener({}), std::invalid_argument);
}

TEST(UiSystem, DraggingASliderSetsItsValueAcrossItsWidth) {
  UiScene s;
  GameObject& track = s.ImageWidget("Volume", s.canvasObject, {500, 300}, {400, 60}).gameObject();  // x 300..700
  Slider& slider = track.AddComponent<Slider>();
  GameObject& fill = s.Widget("Fill", track, {0, 0}, {0, 0});
  GameObject& handle = s.Widget("Handle", track, {0, 0}, {60, 60});
  slider.fillRect = fill.GetComponent<RectTransform>();
  slider.handleRect = handle.GetComponent<RectTransform>();
  std::vector<float> heard;
  slider.onValueChanged = [&](float v) { heard.push_back(v); };

  // The press itself sets the value, before any move: (400 - 300) / 400 = 0.25.
  EXPECT_TRUE(s.ui().PointerDown(UiScene::Pixels({400, 300})));
  s.ui().PointerMove(UiScene::Pixels({600, 320}));
  // The pointer is off the track by now, but the drag stays with the slider until the release.
  // (900 - 300) / 400 = 1.5 is held to 1.
  s.ui().PointerMove(UiScene::Pixels({900, 320}));  // past the end
  s.ui().PointerUp(UiScene::Pixels({900, 320}));
  // Three values for four pointer calls: the release at the same place reports nothing new.
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  EXPECT_FLOAT_EQ(fill.GetComponent<RectTransform>()->canvasRect().width, 400);
  EXPECT_FLOAT_EQ(handle.GetComponent<RectTransform>()->canvasRect().Center().x, 700);

  // The handle still moves, to 300 + 0.5 * 400 = 500, but onValueChanged is not called, so heard
  // keeps its three values.
  slider.SetValueWithoutNotify(0.5f);
  EXPECT_FLOAT_EQ(handle.GetComponent<RectTransform>()->canvasRect().Center().x, 500);
  EXPECT_EQ(heard.size(), 3u);
}

}  // namespace
}  // namespace omnibus::test
