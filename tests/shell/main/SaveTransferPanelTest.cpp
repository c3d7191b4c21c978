// The save panel tells the player when the game could not be copied out or a pasted one could not
// be put in place, and then nothing has changed.

#include "MainScreenFixture.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/ui/Button.h"
#include "shell/main/SaveTransferUI.h"
#include "state/persistence/SaveDictionary.h"
#include "state/persistence/SaveFiles.h"
#include "state/savefile/SaveText.h"

#include <gtest/gtest.h>

#include <fstream>

namespace omnibus::testing {
namespace {

struct PanelGame : MainScreenGame {
  PanelGame() {
    Clipboard::SetText("");
    Seconds(0.1);
    Click("SettingsButton");
    Click("SaveTransferButton");
  }
  ~PanelGame() { Clipboard::SetText(""); }
  void Click(const std::string& name) {
    Named(name).GetComponent<Button>()->onClick.Invoke();
    Seconds(0.1);
  }
};

TEST(SaveTransferPanel, AGameThatCannotBeSavedIsNotCopied) {
  PanelGame game;
  game.persist.UseDiskStep([](const std::filesystem::path&, std::span<const std::uint8_t>,
                              const std::filesystem::path&) { throw std::runtime_error("no space left on device"); });
  Clipboard::SetText("what was there");
  game.Click("ExportButton");
  EXPECT_EQ(game.TextOf("SaveTransferMessage"), SaveTransferUI::NotCopied(false, "no space left on device"));
  EXPECT_EQ(Clipboard::GetText(), "what was there");
}

TEST(SaveTransferPanel, APastedGameThatCannotBePutInPlaceChangesNothing) {
  PanelGame game;
  NewGameDataModel pasted = CreateDefaultGameData();
  pasted.Player.Level = 9;
  Clipboard::SetText(EncodeSaveText(EncodeCurrentSave(WriteDataToDictionary(pasted), pasted.TimeStamp)));
  game.Click("ImportButton");
  ASSERT_NE(game.world.Find("ImportConfirmButton"), nullptr);
  // A file where the save folder should be: the save cannot be replaced.
  const std::string folder = game.persist.GameFilePath;
  { std::ofstream(game.dataFolder.folder / "in-the-way") << "a file"; }
  game.persist.GameFilePath = (game.dataFolder.folder / "in-the-way" / "userData").string();
  game.Click("ImportConfirmButton");
  EXPECT_TRUE(game.TextOf("SaveTransferMessage").starts_with("The save could not be replaced; your game was not changed."))
      << game.TextOf("SaveTransferMessage");
  EXPECT_EQ(game.world.Find("ImportConfirmButton"), nullptr);
  EXPECT_EQ(game.data.Player.Level, 1);
  // The game goes on saving as before.
  game.persist.GameFilePath = folder;
  EXPECT_EQ(game.persist.SaveAndWait(), "");
}

}  // namespace
}  // namespace omnibus::testing
