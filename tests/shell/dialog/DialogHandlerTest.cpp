// The speech bubble: where each corner puts it and which pointer it shows, its size and message,
// the punch that every message starts from scale 1, and the frame drawn on screen at the point
// it points at whatever the zoom.

#include "platform/camera/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"
#include "platform/ui/WorldAnchor.h"
#include "shell/dialog/DialogHandler.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace omnibus::test {
namespace {

using Corner = DialogHandler::Corner;

// Short enough to catch the punch partway, while 30 such frames, 0.3 seconds, are enough for it to
// end.
constexpr double kFrame = 0.01;

/// A bubble built as a scene configures it, seen by a camera looking straight down at (0, 0, 0)
/// with 16 world units up the 1920-unit canvas.
struct BubbleScene : UiScene {
  // The camera and bubble objects are members initialised further down, in declared order, before
  // this body runs. The world they are created in comes from the base and exists earlier still.
  BubbleScene() {
    eye.tag = "MainCamera";
    // Half the height in view, so 16 world units span 1920 canvas units, or 120 a unit. That
    // differs on purpose of measurement from the 100 a unit used to place the bubble, so mixing up
    // the two scales shows.
    camera.orthographicSize = 8;
    eye.transform().localPosition = {0, 30, 0};
    eye.transform().localRotation = Quaternion::Euler(90, 0, 0);
    bubble.AddComponent<Canvas>();
    dialog.offScreenPos = {0, -500, 0};
    GameObject& frame = world.CreateGameObject("DialogFrame", &bubble.transform());
    dialog.Frame = &frame.AddComponent<RectTransform>();
    frame.AddComponent<WorldAnchor>();
    for (std::size_t i = 0; i < kPointerNames.size(); ++i) {
      GameObject& pointer = world.CreateGameObject(kPointerNames[i], &frame.transform());
      pointer.AddComponent<RectTransform>();
      // Hidden from the start, so that a pointer found active later was switched on by
      // ShowMessage.
      pointer.SetActive(false);
      *Slot(i) = &pointer;
    }
    GameObject& words = world.CreateGameObject("MessageText", &frame.transform());
    words.AddComponent<RectTransform>();
    dialog.MessageText = &words.AddComponent<Text>();
  }

  static constexpr std::array<const char*, 8> kPointerNames = {"CornerTL",       "CornerTLShadow", "CornerTR",
                                                               "CornerTRShadow", "CornerBL",       "CornerBLShadow",
                                                               "CornerBR",       "CornerBRShadow"};
  // Gives the address of the dialog's field, so the constructor can fill it and the tests can read
  // it by index. The order must match kPointerNames, or names and pointers are paired wrongly.
  GameObject** Slot(std::size_t i) {
    GameObject** slots[8] = {&dialog.CornerTL, &dialog.CornerTLShadow, &dialog.CornerTR, &dialog.CornerTRShadow,
                             &dialog.CornerBL, &dialog.CornerBLShadow, &dialog.CornerBR, &dialog.CornerBRShadow};
    return slots[i];
  }
  /// The names of the pointer objects shown, in declared order.
  std::string ShownPointers() {
    std::string shown;
    for (std::size_t i = 0; i < kPointerNames.size(); ++i) {
      if ((*Slot(i))->activeSelf()) shown += std::string(shown.empty() ? "" : " ") + kPointerNames[i];
    }
    return shown;
  }
  Vector3 Position() const { return bubble.transform().position(); }
  float TextScale() const { return dialog.MessageText->transform().localScale.x; }

  GameObject& eye = world.CreateGameObject("Camera");
  Camera& camera = eye.AddComponent<Camera>();
  GameObject& bubble = world.CreateGameObject("DialogHandler");
  DialogHandler& dialog = bubble.AddComponent<DialogHandler>();
};

void ExpectAt(Vector3 actual, Vector3 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what;
}

TEST(DialogHandler, EachCornerPlacesTheBubbleBesideThePointAndShowsOnlyItsPointer) {
  struct Case {
    Vector3 point;
    Corner corner;
    float width, height;
    Vector3 placed;
    const char* pointers;
  };
  // Half-extents a = (w / 2 + 100) / 100 and c = (h / 2 + 100) / 100 world units.
  const Case cases[] = {
      {{0, 0, 0}, Corner::TopLeft, 400, 200, {3, -2, 0}, "CornerTL CornerTLShadow"},
      {{0, 0, 0}, Corner::TopRight, 400, 200, {-3, -2, 0}, "CornerTR CornerTRShadow"},
      {{0, 0, 0}, Corner::BottomLeft, 400, 200, {3, 2, 0}, "CornerBL CornerBLShadow"},
      {{0, 0, 0}, Corner::BottomRight, 400, 200, {-3, 2, 0}, "CornerBR CornerBRShadow"},
      {{1, 2, 5}, Corner::BottomRight, 600, 300, {-3, 4.5f, 5}, "CornerBR CornerBRShadow"},
      {{-2, 0.5f, -1}, Corner::TopLeft, 700, 450, {2.5f, -2.75f, -1}, "CornerTL CornerTLShadow"},
  };
  // One bubble serves all the cases, so a pointer left on by the case before would appear in the
  // list of shown ones.
  BubbleScene s;
  for (const Case& c : cases) {
    const std::string what = std::string(c.pointers) + " " + std::to_string(c.width);
    s.dialog.ShowMessage(c.point, "Hello " + what, c.corner, c.width, c.height);
    ExpectAt(s.Position(), c.placed, what);
    EXPECT_EQ(s.ShownPointers(), c.pointers) << what;
    EXPECT_EQ(s.dialog.Frame->sizeDelta, (Vector2{c.width, c.height})) << what;
    EXPECT_EQ(s.dialog.MessageText->text, "Hello " + what);
  }
}

TEST(DialogHandler, ACornerOutsideTheFourLeavesPlaceAndPointersButSizesAndFillsTheBubble) {
  BubbleScene s;
  s.dialog.ShowMessage({0, 0, 0}, "first", Corner::TopLeft, 400, 200);
  // The bubble stays where the first message put it, with that message's pointers, and the new
  // point (7, 7, 7) is ignored. Size and text still change.
  for (const int corner : {-1, 4, 1000}) {
    s.dialog.ShowMessage({7, 7, 7}, "again " + std::to_string(corner), static_cast<Corner>(corner), 500, 260);
    ExpectAt(s.Position(), {3, -2, 0}, std::to_string(corner));
    EXPECT_EQ(s.ShownPointers(), "CornerTL CornerTLShadow");
    EXPECT_EQ(s.dialog.Frame->sizeDelta, (Vector2{500, 260}));
    EXPECT_EQ(s.dialog.MessageText->text, "again " + std::to_string(corner));
  }
  s.dialog.SendItOffScreen();
  ExpectAt(s.Position(), {0, -500, 0}, "parked");
}

TEST(DialogHandler, EveryMessagePunchesFromScaleOneAndSettlesThere) {
  BubbleScene s;
  s.dialog.ShowMessage({0, 0, 0}, "one", Corner::TopLeft, 400, 200);
  s.world.Frame(kFrame);
  // Kept as the mark of a fresh punch: the second message must give this same scale after its own
  // first frame.
  const float firstStep = s.TextScale();
  EXPECT_LT(firstStep, 1);
  s.world.Frame(kFrame);
  s.world.Frame(kFrame);
  // Without this check a punch that had stood still would make a continued one look the same as a
  // restarted one.
  ASSERT_NE(s.TextScale(), firstStep);  // mid-punch

  s.dialog.ShowMessage({0, 0, 0}, "two", Corner::BottomRight, 400, 200);
  // The scale is back at 1 before any frame has run. A punch started from the scale reached midway
  // would settle at the wrong size.
  EXPECT_EQ(s.TextScale(), 1);
  s.world.Frame(kFrame);
  EXPECT_FLOAT_EQ(s.TextScale(), firstStep);  // the same punch again, not the rest of the first
  // The first punch is gone rather than running on beside the second, where both would write the
  // same scale.
  EXPECT_EQ(s.world.system<TweenSystem>().activeCount(), 1u);
  for (int i = 0; i < 30; ++i) s.world.Frame(kFrame);
  EXPECT_FLOAT_EQ(s.TextScale(), 1);
  EXPECT_FALSE(Tween::IsTweening(s.dialog.MessageText->gameObject()));
}

TEST(DialogHandler, TheFrameStandsBesideThePointOnScreenAtAHundredCanvasUnitsAWorldUnit) {
  BubbleScene s;
  const Vector3 point{2, 0, -3};
  s.dialog.ShowMessage(point, "here", Corner::TopLeft, 400, 200);
  const auto expected = [&] {
    const Vector2 at = s.canvas.WorldToCanvas(s.camera, point).point;
    // Canvas units: 400 / 2 + 100 = 300 to the right and 200 / 2 + 100 = 200 down. The point is
    // projected anew at each call, so it follows the moved camera.
    return Vector2{at.x + 300, at.y - 200};
  };
  const auto centre = [&] { return s.dialog.Frame->canvasRect().Center(); };
  // A world unit covers 120, 240 and 48 canvas units at these zooms, yet the frame must keep the
  // same offset of 300 and 200 from the point.
  for (const float zoom : {8.0f, 4.0f, 20.0f}) {
    s.camera.orthographicSize = zoom;
    s.eye.transform().localPosition.x += 1;  // and the view pans
    s.world.Frame(kFrame);
    EXPECT_NEAR(centre().x, expected().x, 1e-2f) << zoom;
    EXPECT_NEAR(centre().y, expected().y, 1e-2f) << zoom;
  }
}

}  // namespace
}  // namespace omnibus::test
