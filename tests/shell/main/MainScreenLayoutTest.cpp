// The main screen stays usable on a phone: every button, shown now or later (panels, the upgrade
// sheet, the level row), is a big enough target for a finger, and no label is too small to read.

#include "MainScreenFixture.h"

#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLayout.h"
#include "state/persistence/StorageNotices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus::testing {
namespace {

/// Reference pixels of the 1080 x 1920 canvas.
constexpr float kSmallestTarget = 96;
constexpr float kSmallestLabel = 36;

TEST(MainScreenLayout, EveryButtonIsAFingerWideAndEveryLabelReadable) {
  MainScreenGame game;
  std::vector<Transform*> stack{&game.Named("MainScreen").transform()};
  int buttons = 0;
  while (!stack.empty()) {
    Transform* at = stack.back();
    stack.pop_back();
    GameObject& object = at->gameObject();
    for (std::size_t i = 0; i < at->childCount(); ++i) stack.push_back(&at->GetChild(i));
    if (object.GetComponent<Button>() != nullptr) {
      ++buttons;
      const UiRect rect = object.GetComponent<RectTransform>()->canvasRect();
      EXPECT_GE(rect.width, kSmallestTarget) << object.name;
      EXPECT_GE(rect.height, kSmallestTarget) << object.name;
    }
    if (const Text* text = object.GetComponent<Text>()) {
      EXPECT_GE(text->fontSize, kSmallestLabel) << object.name;
    }
  }
  // The bottom bar, the sheet's lines and buildings, the selector and the pad panels among them.
  EXPECT_GT(buttons, 40);
}

TEST(MainScreenLayout, TheNoticeKeepsAKeptFileNameWholeOnItsLineInBothLanguages) {
  // The name an import keeps the replaced save under, after a folder that breaks at its slashes.
  const std::string name = "default_1.5.dat.before-import-20261225T132021";
  for (const char* language : {"en", "zh"}) {
    MainScreenGame game;
    PlayerPrefs::SetString("Language", language);
    StorageNotices::Clear();
    StorageNotices::Post({StorageNotice::Kind::SaveImported, "/home/player/.local/share/omnibus/userData/" + name, "", false});
    game.Seconds(0.1);
    const TextLayout& layout = LayOutText(*game.Named("StorageNoticeText").GetComponent<Text>());
    EXPECT_NE(("\n" + layout.WrappedText() + "\n").find("\n" + name + "\n"), std::string::npos)
        << language << ":\n" << layout.WrappedText();
    EXPECT_EQ(layout.scale, 1) << language;
  }
  StorageNotices::Clear();
}

}  // namespace
}  // namespace omnibus::testing
