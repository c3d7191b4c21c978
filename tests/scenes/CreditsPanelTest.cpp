// The credits panel of the settings: the game's version, and links that open the projects'
// sites and their licences, drawn as the window draws them.

#include "app/render/AtlasFrame.h"
#include "app/render/UiRenderer.h"
#include "platform/LogCapture.h"
#include "platform/browser/OpenedUrls.h"
#include "platform/camera/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"
#include "shell/main/MainScreenFixture.h"
#include "shell/widgets/GoToLinkOnClick.h"
#include "shell/widgets/HyperLinkText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus {
namespace {

/// The credits panel open on a 540 x 960 screen in `language`, drawn once.
struct Credits {
  explicit Credits(const char* language) {
    Screen::SetSize(540, 960);
    PlayerPrefs::SetString("Language", language);
    game.Seconds(1.0 / 60);
    EXPECT_TRUE(ui.ClickByName("SettingsButton"));
    EXPECT_TRUE(ui.ClickByName("CreditsButton"));
    game.Seconds(0.5);  // the card's pop-in is over
    renderer.Draw(game.world, *frame.list, 540, 960);
  }
  GameObject& panel() { return game.Named("CreditsPanel"); }
  /// Where `canvasPoint` is on the screen (pixels from the bottom-left).
  Vector3 Pixels(Vector2 canvasPoint) {
    const Vector2 pixels = game.Named("MainScreen").GetComponent<Canvas>()->CanvasToScreen(canvasPoint);
    return {pixels.x, pixels.y, 0};
  }

  testing::MainScreenGame game;
  UiSystem& ui = game.world.system<UiSystem>();
  test::AtlasFrame frame;
  UiRenderer renderer{frame.fonts};
};

TEST(CreditsPanel, NamesTheGameAndTheVersionItWasBuiltAs) {
  for (const auto& [language, version] : {std::pair{"en", "Version "}, std::pair{"zh", "版本 "}}) {
    Credits credits(language);
    EXPECT_EQ(credits.game.TextOf("CreditsVersion"), std::string(version) + OMNIBUS_VERSION);
  }
}

TEST(CreditsPanel, EveryWebsiteButtonOpensItsProjectsSite) {
  Credits credits("en");
  const std::vector<GoToLinkOnClick*> buttons = credits.panel().GetComponentsInChildren<GoToLinkOnClick>();
  ASSERT_EQ(buttons.size(), 11u);
  for (GoToLinkOnClick* button : buttons) {
    test::OpenedUrls opened;
    ASSERT_TRUE(credits.ui.ClickByName(button->gameObject().name)) << button->gameObject().name;
    // The browser opens only http and https addresses: one it refused would not be here.
    EXPECT_EQ(opened.urls, std::vector<std::string>{button->URL}) << button->gameObject().name;
    EXPECT_TRUE(button->URL.starts_with("https://")) << button->URL;
  }
}

TEST(CreditsPanel, ATapOnALicenceOpensItAndATapBesideItOnlyCountsAsAClick) {
  for (const char* language : {"en", "zh"}) {
    Credits credits(language);
    const std::vector<HyperLinkText*> labels = credits.panel().GetComponentsInChildren<HyperLinkText>();
    ASSERT_EQ(labels.size(), 11u) << language;
    for (HyperLinkText* label : labels) {
      const std::string& name = label->gameObject().name;
      const Text& text = *label->pRichText;
      ASSERT_EQ(text.linkBoxes.size(), 1u) << language << " " << name << ": " << text.text;
      const LinkBox& link = text.linkBoxes[0];
      EXPECT_TRUE(link.link.starts_with("https://")) << link.link;

      test::OpenedUrls opened;
      test::LogCapture log;
      const Vector3 onLink = credits.Pixels(link.rect.Center());
      ASSERT_TRUE(credits.ui.PointerDown(onLink));
      credits.ui.PointerUp(onLink);
      EXPECT_EQ(opened.urls, std::vector<std::string>{link.link}) << language << " " << name;

      // "Licence:" before the link.
      const UiRect labelRect = label->gameObject().GetComponent<RectTransform>()->canvasRect();
      const Vector3 beside = credits.Pixels({labelRect.x + 8, link.rect.Center().y});
      ASSERT_TRUE(credits.ui.PointerDown(beside));
      credits.ui.PointerUp(beside);
      EXPECT_EQ(opened.urls.size(), 1u) << language << " " << name;
      std::vector<std::string> logged;
      for (const auto& line : log.lines) logged.push_back(line.message);
      EXPECT_EQ(logged, (std::vector<std::string>{"Mouse Click", "Link Click", "Mouse Click"})) << language << " " << name;
    }
  }
}

}  // namespace
}  // namespace omnibus
