// The player hears once about each damaged, unsaved or unreadable file, on the main screen.

#include "MainScreenFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "shell/main/StorageNoticeBanner.h"
#include "state/persistence/SaveFiles.h"
#include "state/persistence/StorageNotices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace omnibus::testing {
namespace {

// The notices are static and outlive a game, so they are emptied on both sides of each test; one
// left over would show up in the next.
struct NoticeGame : MainScreenGame {
  NoticeGame() { StorageNotices::Clear(); }
  ~NoticeGame() { StorageNotices::Clear(); }
  bool Shown() { return world.Find("StorageNoticeCard") != nullptr; }
  // Calls the button's handler directly, so nothing here depends on where the button lies or what
  // covers it.
  void Close() { Named("StorageNoticeClose").GetComponent<Button>()->onClick.Invoke(); }
};

TEST(StorageNotice, EachProblemIsToldOnceInThePlayersLanguageAndTheNextFollows) {
  NoticeGame game;
  game.Seconds(0.1);
  EXPECT_FALSE(game.Shown());

  PlayerPrefs::SetString("Language", "zh");
  StorageNotices::Post({StorageNotice::Kind::PreferencesKeptAside, "/d/prefs.json.damaged-1", "not JSON", false});
  // This waits behind the preferences notice. The third post is of the same kind, so it adds no
  // notice and does not replace the reason given here.
  StorageNotices::Post({StorageNotice::Kind::SaveFailed, {}, "No space left on device", false});
  StorageNotices::Post({StorageNotice::Kind::SaveFailed, {}, "Read-only file system", false});  // the same problem
  game.Seconds(0.1);
  ASSERT_TRUE(game.Shown());
  EXPECT_EQ(game.TextOf("StorageNoticeText"), "设置无法读取。\n该文件已保留为\n/d/prefs.json.damaged-1\n设置已恢复默认。");

  PlayerPrefs::SetString("Language", "en");
  // The language was changed before closing, so the notice that follows is worded in English
  // though it was posted under Chinese.
  game.Close();
  game.Seconds(0.1);
  ASSERT_TRUE(game.Shown());
  EXPECT_EQ(game.TextOf("StorageNoticeText"), "The game could not be saved:\nNo space left on device\nIt will keep trying.");
  game.Close();
  game.Seconds(0.1);
  EXPECT_FALSE(game.Shown());

  // A save that works again ends the problem: a new failure is told again.
  StorageNotices::Resolve(StorageNotice::Kind::SaveFailed);
  // The same post was swallowed earlier; it gets through now only because Resolve ended the first
  // failure.
  StorageNotices::Post({StorageNotice::Kind::SaveFailed, {}, "Read-only file system", false});
  game.Seconds(0.1);
  EXPECT_TRUE(game.Shown());
}

TEST(StorageNotice, TheSaveTellsOfADamagedFileAndOfFailingToSave) {
  NoticeGame game;
  const std::filesystem::path file = game.persist.SaveFile();
  std::filesystem::create_directories(file.parent_path());
  { std::ofstream(file) << "garbage"; }
  game.persist.Load();
  game.Seconds(0.1);
  ASSERT_TRUE(game.Shown());
  // Long file names are broken over lines that fit the card; read as one, the text is whole.
  const Text& label = *game.Named("StorageNoticeText").GetComponent<Text>();
  const TextLayout& layout = LayOutText(label);
  const Vector2 card = TextBox(*label.gameObject().GetComponent<RectTransform>());
  const std::string shown = layout.WrappedText();
  EXPECT_GT(layout.lines.size(), 4u) << shown;
  // The height counts the extra spacing under the last line too, where nothing is drawn. That part
  // is taken off before comparing with the card, and the small margin absorbs float rounding.
  EXPECT_LE(layout.height - layout.lines.back().size * (kTextLineSpacing - 1), card.y + 1e-3f) << shown;
  std::string text;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    EXPECT_LE(layout.lines[i].width, card.x + 1e-3f) << shown;
    // Lines are joined with nothing between them, which is why the expected text below runs
    // "damaged." straight into "It".
    text += layout.LineText(i);
  }
  // rfind with position 0 can match only at the start, so this is a prefix check; the end of the
  // kept file's name is not fixed.
  EXPECT_EQ(text.rfind("Your save file was damaged.It was kept as" +
                           (file.parent_path() / "default_1.5.dat.damaged-").lexically_normal().string(),
                       0),
            0u)
      << shown;
  EXPECT_NE(text.find("The game goes on from a new game."), std::string::npos) << shown;
  game.Close();

  // A folder where the save should go: every autosave fails, and the player hears it once.
  std::filesystem::remove_all(file.parent_path());
  { std::ofstream(file.parent_path()) << "in the way"; }
  // Waiting after each save lets the first failure finish before the second begins, making two
  // separate failures of one kind.
  for (int i = 0; i < 2; ++i) {
    game.persist.Save();
    game.persist.WaitForSaves();
  }
  game.Seconds(0.1);
  ASSERT_TRUE(game.Shown());
  EXPECT_EQ(game.TextOf("StorageNoticeText").rfind("The game could not be saved:\n", 0), 0u);
  game.Close();
  // A third failure after the notice was closed stays silent, because no save has succeeded in
  // between.
  game.persist.Save();
  game.persist.WaitForSaves();
  game.Seconds(0.1);
  EXPECT_FALSE(game.Shown());
}

}  // namespace
}  // namespace omnibus::testing
