// The small widgets: the fill bar's edge marker, the panel button, the click squash, and the
// two ways a web address is opened.

#include "platform/LogCapture.h"
#include "platform/browser/Browser.h"
#include "platform/browser/OpenedUrls.h"
#include "platform/core/World.h"
#include "platform/input/InputFeed.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "shell/main/MainScreenFixture.h"
#include "shell/widgets/ButtonClickAnimation.h"
#include "shell/widgets/GoToLinkOnClick.h"
#include "shell/widgets/HyperLinkText.h"
#include "shell/widgets/PanelButton.h"
#include "shell/widgets/ProgressBar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus {
namespace {

// The canvas is made by a member initialiser that uses the world, so the world has to stay
// declared above it.
struct OnCanvas : ::testing::Test {
  World world;
  GameObject& canvas = [this]() -> GameObject& {
    GameObject& root = world.CreateGameObject("Canvas");
    root.AddComponent<Canvas>();
    return root;
  }();
  GameObject& Widget(const std::string& name, Transform& parent, Vector2 size) {
    GameObject& object = world.CreateGameObject(name, &parent);
    object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, size);
    return object;
  }
  // Rounds to whole frames of 1/60 s, so that 0.05 gives 3 frames and 1.0 / 60 gives one even if
  // the product falls a hair short of a whole number.
  void Seconds(double seconds) {
    for (long long frame = std::llround(seconds * 60); frame > 0; --frame) world.Frame(1.0 / 60);
  }
};

using test::OpenedUrls;

// The marker's x is (fill - 0.5) times the bar's width of 400, so a fill of 0.25 gives -100. The
// last case moves back from a full bar, so the marker has to follow a shrinking fill too.
TEST_F(OnCanvas, TheEdgeMarkerRidesTheEndOfTheFill) {
  GameObject& bar = Widget("Bar", canvas.transform(), {400, 40});
  bar.transform().localScale = {2, 2, 1};  // the marker works in the bar's own units
  GameObject& fill = Widget("Fill", bar.transform(), {400, 40});
  Image& image = fill.AddComponent<Image>();
  image.filled = true;
  GameObject& marker = Widget("Marker", bar.transform(), {40, 40});
  ProgressBar& progress = bar.AddComponent<ProgressBar>();
  progress.IconOnEdge = true;
  progress.content = &image;
  progress.edgeIcon = marker.GetComponent<RectTransform>();
  const struct {
    float fill;
    float x;
  } cases[] = {{0, -200}, {0.5f, 0}, {1, 200}, {0.25f, -100}};
  for (const auto& c : cases) {
    progress.SetProgress(c.fill);
    Seconds(1.0 / 60);
    EXPECT_EQ(image.fillAmount, c.fill);
    EXPECT_EQ(progress.edgeIcon->anchoredPosition(), (Vector2{c.x, 0})) << c.fill;
  }
}

// The button rests at scale 2, not 1, so the squash has to work relative to the object's own
// scale. The second click comes while the first squash is still running. If it took the dipped
// scale as its starting point, the button would come to rest smaller after every quick double
// click.
TEST_F(OnCanvas, ASecondClickRestartsTheSquashFromTheFullScale) {
  GameObject& button = Widget("Button", canvas.transform(), {200, 200});
  button.transform().localScale = {2, 2, 1};
  button.AddComponent<Image>();
  Button& press = button.AddComponent<Button>();
  button.AddComponent<ButtonClickAnimation>();
  Seconds(1.0 / 60);

  press.Click();
  Seconds(0.05);
  const Vector3 dipped = button.transform().localScale;
  // 1.8 is 90 percent of the resting scale, so three frames in the button must have shrunk by more
  // than a tenth.
  EXPECT_LT(dipped.x, 1.8f);
  Seconds(0.05);
  press.Click();
  EXPECT_EQ(button.transform().localScale, (Vector3{2, 2, 1}));
  // The first tween has to be gone when the second starts; two running together would both write
  // the scale.
  EXPECT_EQ(world.system<TweenSystem>().activeCount(), 1u);
  Seconds(0.05);
  // The same three frames after the click give the same dip, so the restarted squash follows the
  // same curve from its beginning.
  EXPECT_FLOAT_EQ(button.transform().localScale.x, dipped.x);
  Seconds(0.3);
  EXPECT_EQ(button.transform().localScale, (Vector3{2, 2, 1}));
}

TEST_F(OnCanvas, ATapOutsideAnyLinkOnlyLogsAndATapOnOneOpensIt) {
  GameObject& label = Widget("Terms", canvas.transform(), {600, 100});
  Text& text = label.AddComponent<Text>();
  text.text = "Read the <link=\"https://example.com/terms\">terms</link>";
  label.AddComponent<Button>();
  HyperLinkText& links = label.AddComponent<HyperLinkText>();
  Seconds(1.0 / 60);
  // What the renderer reports after drawing the label: the link's box, in canvas units.
  text.linkBoxes = {{{600, 900, 120, 60}, "https://example.com/terms"}};
  // The link's box is in canvas units and taps are in screen units, so each point below is
  // multiplied by this factor. The box spans x 600 to 720 and y 900 to 960: x = 500 misses it, and
  // (660, 930) is its centre.
  const float scale = canvas.GetComponent<Canvas>()->scaleFactor();

  OpenedUrls opened;
  test::LogCapture log;
  links.OnPointerClick({500 * scale, 930 * scale, 0});
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].message, "Mouse Click");
  EXPECT_TRUE(opened.urls.empty());

  // A finger taps the link while the mouse rests elsewhere on the label: the finger's point counts.
  world.system<InputFeed>().SetMousePosition({500 * scale, 930 * scale, 0});
  Seconds(1.0 / 60);
  UiSystem& ui = world.system<UiSystem>();
  const Vector3 onLink{660 * scale, 930 * scale, 0};
  ASSERT_TRUE(ui.PointerDown(onLink));
  ui.PointerUp(onLink);
  // The tap on the link adds two messages to the one from the miss, since a link click is logged
  // after the ordinary click and not in place of it.
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_EQ(log.lines[1].message, "Mouse Click");
  EXPECT_EQ(log.lines[2].message, "Link Click");
  EXPECT_EQ(opened.urls, std::vector<std::string>{"https://example.com/terms"});
}

TEST_F(OnCanvas, ALinkButtonOpensItsAddress) {
  GameObject& button = Widget("Privacy", canvas.transform(), {200, 100});
  button.AddComponent<Image>();
  button.AddComponent<Button>();
  button.AddComponent<GoToLinkOnClick>().URL = "https://example.com/privacy";
  Seconds(1.0 / 60);
  // The recorder exists before the click, and its list must hold the button's address exactly
  // once.
  OpenedUrls opened;
  ASSERT_TRUE(world.system<UiSystem>().ClickByName("Privacy"));
  EXPECT_EQ(opened.urls, std::vector<std::string>{"https://example.com/privacy"});
}

// Uses the main screen's own game and world instead of the canvas fixture, because the click has
// to reach GameUI. Both the state and the panel object are checked, as a change of state alone
// would not prove that the panel was built.
TEST(PanelButton, AClickOpensItsPanelOnTheMainScreen) {
  testing::MainScreenGame game;
  GameObject& button = game.world.CreateGameObject("BankButton");
  button.AddComponent<Button>();
  button.AddComponent<PanelButton>().openPanel = GameUI::State::BuildBankPanel;
  game.Seconds(1.0 / 60);
  button.GetComponent<Button>()->Click();
  EXPECT_EQ(game.ui.CurrentState, GameUI::State::BuildBankPanel);
  EXPECT_TRUE(game.world.Find("BuildBankPanel") != nullptr);
}

}  // namespace
}  // namespace omnibus
