// The settings' save panel played as a player plays it, by test scripts on `omnibus run
// --headless --autotest` in the first city, its introduction over: the game copied out, played
// on, and the copy pasted back.

#include "app/ToolRun.h"
#include "platform/TempFolder.h"
#include "shell/dailyrewards/ClaimedToday.h"
#include "state/persistence/SaveFiles.h"
#include "state/savefile/SaveText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace omnibus::testing {
namespace {

namespace fs = std::filesystem;

/// Game seconds until the loading screen has given way to the city (it holds for five).
constexpr const char* kCityReady = "wait 7\n";
// Works only from the city's main screen, which the wait that Play puts first brings up.
constexpr const char* kOpenPanel = "click SettingsButton\nwait 0.5\nclick SaveTransferButton\nwait 0.5\n";

// Gives each test a data folder of its own holding a prepared save. The members build on one
// another in declaration order, folder, then userData, then save, so they must not be reordered.
struct SaveTransferScript : ::testing::Test {
  test::TempFolder folder;
  fs::path userData = folder.Path() / "data" / "userData";
  std::string save = (userData / "default_1.5.dat").string();

  // The folder must exist before the save is created, and the save before its values are set. A
  // failed assertion here keeps the test body from running on a half-prepared game.
  void SetUp() override {
    fs::create_directories(userData);
    ASSERT_EQ(RunTool({"save", "new", save}).status, 0);
    // These amounts come back in the import message as 5.0K and 12 gems.
    ASSERT_EQ(RunTool({"save", "set", save, "IsTutorialCompleted=1", "CurrentBalance=5000", "CurrentGemBalance=12"}).status, 0);
    ClaimedToday(folder.Path() / "data");
  }

  // Runs kCityReady and then `script` on the fixture's save and returns what the script printed. A
  // failed run is recorded without stopping, so the caller's comparison still shows how far the
  // output got.
  std::string Play(const std::string& script, const std::string& edition = "global") {
    const auto file = folder.Path() / "script.txt";
    // The stream is a temporary, closed at the end of this statement, so the script is completely
    // on disk before the tool reads it.
    std::ofstream(file) << kCityReady << script;
    const ToolResult result = RunTool({"--edition", edition, "--data-dir", (folder.Path() / "data").string(), "run",
                                       "--headless", "--autotest", file.string()});
    EXPECT_EQ(result.status, 0) << result.err;
    return result.out;
  }

  /// The files the game keeps its saves in, the import's backups among them.
  std::vector<std::string> SaveFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(userData)) names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order; sorting lets the tests refer to files by position.
    std::sort(names.begin(), names.end());
    return names;
  }
};

TEST_F(SaveTransferScript, AGameCopiedOutAndPastedBackAfterPlayingOnIsTheGameThatWasCopied) {
  // The values set after the export, 777 and level 9, differ from the copied ones, so the states
  // printed at the end tell which game is running. The two scene commands catch the restart
  // through Startup and the arrival back in the city.
  std::string out = Play(std::string(kOpenPanel) +
                         "click ExportButton\nwait 0.1\ntext SaveTransferMessage\nclipboard\n"
                         // Played on: money spent, a ticket upgrade, and two autosaves of it.
                         "set CurrentBalance=777\nset Cities[0].Bus.TicketLevel=9\nwait 17\n"
                         "click ImportButton\nwait 0.1\ntext SaveTransferMessage\nshown ImportConfirmButton\n"
                         "click ImportConfirmButton\nwait 0.1\nscene\n" + kCityReady +
                         "scene\nstate CurrentBalance\nstate CurrentGemBalance\nstate Cities[0].Bus.TicketLevel\n"
                         "shown StorageNoticeCard\n");
  // The balance the copy holds, and the one the game shows after the paste (no time passed).
  const std::size_t lineAt = out.find("clipboard=") + 10;
  // The 10 is the length of "clipboard=", so this is the save text alone, up to its line end.
  const std::string line = out.substr(lineAt, out.find('\n', lineAt) - lineAt);
  // Removes the whole line, since the save text holds a time stamp and cannot be written out
  // below: the 10 characters of the name, the text, and 1 for the line break make size + 11.
  out.erase(lineAt - 10, line.size() + 11);
  // Decoding the copy gives the expected balance and time stamp independently of what the panel
  // says about them.
  const CurrentSave copied = DecodeCurrentSave(DecodeSaveText(line, kMaxSaveFileBytes));
  const auto balance = std::find_if(copied.dic.begin(), copied.dic.end(),
                                    [](const auto& pair) { return pair.first == "CurrentBalance"; });
  ASSERT_NE(balance, copied.dic.end());
  const std::size_t shownAt = out.find("CurrentBalance=") + 15;
  // Compared as exact doubles, so the printed balance must read back to the very value in the
  // copy.
  EXPECT_EQ(std::stod(out.substr(shownAt, out.find('\n', shownAt) - shownAt)), balance->second);
  // Only the value goes, 15 characters past the start of the name; that is why the text below
  // expects a bare "CurrentBalance=".
  out.erase(shownAt, out.find('\n', shownAt) - shownAt);

  // The message shows the date and the hours and minutes of the time stamp, characters 0 to 9 and
  // 11 to 15 of its ISO form. A doubled backslash stands for a literal \n, as the script prints
  // each text on one line. Ticket level 1 shows that the upgrade to 9 was replaced.
  EXPECT_EQ(out,
            "SaveTransferMessage=Copied!\\nYour game is on the clipboard as one line of text.\n"
            "SaveTransferMessage=The clipboard holds a game\\nsaved " +
                copied.TimeStamp.ToIso().substr(0, 10) + " " + copied.TimeStamp.ToIso().substr(11, 5) +
                ":\\n\\n<b>City: Pisa    Level: 1\\nBalance: <sprite=0>5.0K    Gems: <sprite=1>12</b>\\n\\n"
                "Replace your game with it?\n"
                "ImportConfirmButton=true\n"
                "scene=0 Startup\nscene=1 City1\n"
                "CurrentBalance=\nCurrentGemBalance=12\nCities[0].Bus.TicketLevel=1\n"
                "StorageNoticeCard=true\n");
  // The game played on is kept beside the save, apart from the save's own backup.
  const std::vector<std::string> files = SaveFiles();
  // Sorted, the save comes first as the prefix of the others, and ".bak" precedes
  // ".before-import-" because a sorts before e. The count is asserted because the indexing below
  // relies on it.
  ASSERT_EQ(files.size(), 3u);
  EXPECT_EQ(files[0], "default_1.5.dat");
  EXPECT_EQ(files[1], "default_1.5.dat.bak");
  ASSERT_TRUE(files[2].starts_with("default_1.5.dat.before-import-")) << files[2];
  const std::string kept = (userData / files[2]).string();
  // Level 9 was set only after the copy was made, so finding it here proves this file holds the
  // game that was replaced. The dump numbers cities from 01 where the script's Cities[0] starts at
  // zero.
  const ToolResult keptGame = RunTool({"save", "dump", kept, "--json"});
  EXPECT_NE(keptGame.out.find("\"CityBusTicketLevel01\": 9"), std::string::npos) << keptGame.out.substr(0, 400);
}

TEST_F(SaveTransferScript, WhatIsNoSaveIsRefusedSayingWhyAndReplacesNothing) {
  // The first text is well formed but ends in a checksum one too high, 76510832 against the
  // computed 76510831. A bare "clipboard set" then empties the clipboard, for the second refusal.
  const std::string out = Play(std::string(kOpenPanel) +
                               "clipboard set omnibus-save-v1.3.AP8Q.76510832\nclick ImportButton\nwait 0.1\n"
                               "text SaveTransferMessage\nshown ImportConfirmButton\n"
                               "clipboard set\nclick ImportButton\nwait 0.1\ntext SaveTransferMessage\n"
                               "state Cities[0].Bus.TicketLevel\n");
  // A refusal offers no confirm button, and the ticket level is still the new game's 1.
  EXPECT_EQ(out,
            "SaveTransferMessage=The save text was changed (the checksum check failed). Copy it again, whole.\\n"
            "<size=36>checksum: the text ends in the checksum 76510832, but what it covers gives 76510831: a "
            "character was changed</size>\\nYour game was not changed.\n"
            "ImportConfirmButton=false\n"
            "SaveTransferMessage=The clipboard holds no text. Copy your game on the other machine first.\\n"
            "<size=36>empty: there is no text</size>\\nYour game was not changed.\n"
            "Cities[0].Bus.TicketLevel=1\n");
  // No before-import file appears, since a refused text replaces nothing; the .bak is the save's
  // own backup.
  EXPECT_EQ(SaveFiles(), (std::vector<std::string>{"default_1.5.dat", "default_1.5.dat.bak"}));
}

TEST_F(SaveTransferScript, TheChineseEditionSpeaksChinese) {
  // Reads the panel's opening message before any click, then one message per outcome: copied, a
  // text failing the check of its beginning, and one that passes it but fails the checksum. Object
  // names are the same in both editions; only the texts differ.
  const std::string out = Play(std::string(kOpenPanel) +
                               "text SaveTransferMessage\nclick ExportButton\nwait 0.1\ntext SaveTransferMessage\n"
                               "clipboard set hello\nclick ImportButton\nwait 0.1\ntext SaveTransferMessage\n"
                               "clipboard set omnibus-save-v1.3.AP8Q.76510832\nclick ImportButton\nwait 0.1\n"
                               "text SaveTransferMessage\n",
                               "orvale");
  EXPECT_EQ(out,
            "SaveTransferMessage=把游戏复制成一行文字，带到另一台设备上；或粘贴这样一行文字，在这里继续那个游戏。\n"
            "SaveTransferMessage=已复制！\\n游戏已作为一行文字放到剪贴板上。\n"
            "SaveTransferMessage=剪贴板里的文字不是存档（开头检查未通过）。\\n当前的游戏没有改变。\n"
            "SaveTransferMessage=存档文字被改动过（校验和检查未通过）。请重新完整复制。\\n当前的游戏没有改变。\n");
}

}  // namespace
}  // namespace omnibus::testing
