// Putting a save line in place of the save: checked whole before any file is touched, the
// replaced save kept apart from the save's own backup, and a refusal leaving every file as it was.

#include "state/persistence/SaveTransfer.h"

#include "platform/TempFolder.h"
#include "state/persistence/SaveDictionary.h"
#include "state/persistence/SaveFiles.h"
#include "state/tuning/DefaultGameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

namespace omnibus {
namespace {

namespace fs = std::filesystem;

// The time stamp is fixed, so equal arguments give equal bytes. The tests depend on this when they
// build SaveBytes(10, 1) again to recognise a replaced save.
std::vector<std::uint8_t> SaveBytes(double balance, int level) {
  NewGameDataModel data = CreateDefaultGameData();
  data.CurrentBalance = balance;
  data.Player.Level = level;
  data.ActiveCityIndex = 2;
  data.CurrentGemBalance = 17;
  return EncodeCurrentSave(WriteDataToDictionary(data), DateTime{638700000000000000, DateTimeKind::Local});
}

// Copies byte for byte, zero bytes included, so the result can be compared with what
// ReadSaveFileBytes returns.
std::string AsText(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// Binary mode prevents newline translation, which would alter a save on some platforms. The
// temporary stream closes at the end of the statement, so the bytes are on disk before the next
// call reads them.
void Write(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

/// Every file of the folder with its bytes.
std::map<std::string, std::string> Files(const test::TempFolder& folder) {
  // Keyed by name, so comparing two of these maps reveals a file that was added, removed or
  // changed.
  std::map<std::string, std::string> files;
  for (const std::string& name : folder.Entries()) files[name] = ReadSaveFileBytes(folder / name);
  return files;
}

TEST(SaveTransfer, ExportThenImportPutsTheSameBytesInPlaceAndKeepsTheReplacedSave) {
  const test::TempFolder folder;
  const fs::path from = folder / "from.dat";
  const fs::path to = folder / "default_1.5.dat";
  Write(from, AsText(SaveBytes(1234.5, 7)));
  Write(to, AsText(SaveBytes(10, 1)));
  // Deliberately not a save: the text can survive only if the import leaves the backup alone,
  // since any rewritten backup would hold save bytes.
  Write(BackupOf(to), "the save's own backup");

  // The added newline stands for a line copied together with its line end; the import has to
  // accept it.
  const SaveImport import = ImportSaveText(ExportSaveText(from) + "\n", to);
  EXPECT_EQ(ReadSaveFileBytes(to), ReadSaveFileBytes(from));
  EXPECT_EQ(import.contents.data.CurrentBalance, 1234.5);
  EXPECT_EQ(import.contents.data.Player.Level, 7);
  EXPECT_EQ(import.contents.data.ActiveCityIndex, 2);
  EXPECT_EQ(import.contents.data.CurrentGemBalance, 17);
  EXPECT_EQ(import.contents.savedAt.Ticks, 638700000000000000);
  // The game replaced sits beside the save under a name of its own; the backup is untouched.
  ASSERT_FALSE(import.keptAs.empty());
  EXPECT_EQ(import.keptAs.parent_path(), folder.Path());
  EXPECT_TRUE(import.keptAs.filename().string().starts_with("default_1.5.dat.before-import-"));
  EXPECT_EQ(ReadSaveFileBytes(import.keptAs), AsText(SaveBytes(10, 1)));
  EXPECT_EQ(ReadSaveFileBytes(BackupOf(to)), "the save's own backup");

  // A second import keeps the first one's backup too.
  const SaveImport again = ImportSaveText(ExportSaveText(from), to);
  // Both imports may run within moments of each other, so the kept name must differ even then, or
  // the second would overwrite the first replaced game.
  EXPECT_NE(again.keptAs, import.keptAs);
  EXPECT_EQ(ReadSaveFileBytes(import.keptAs), AsText(SaveBytes(10, 1)));
}

TEST(SaveTransfer, AnImportWithNoSaveToReplaceKeepsNothing) {
  const test::TempFolder folder;
  Write(folder / "from.dat", AsText(SaveBytes(5, 2)));
  // The test does not create the userData folder, so the import has to make it before it can write
  // the save.
  const fs::path to = folder / "userData" / "default_1.5.dat";
  const SaveImport import = ImportSaveText(ExportSaveText(folder / "from.dat"), to);
  EXPECT_TRUE(import.keptAs.empty());
  EXPECT_EQ(ReadSaveFileBytes(to), ReadSaveFileBytes(folder / "from.dat"));
}

TEST(SaveTransfer, WhatTheGameWouldNotLoadIsRefusedAndChangesNoFile) {
  NewGameDataModel data = CreateDefaultGameData();
  SaveDictionary noLevel = WriteDataToDictionary(data);
  // Erasing the found position requires that the key exists, because erasing end() is undefined. A
  // new game's dictionary always has PlayerLevel.
  noLevel.erase(std::find_if(noLevel.begin(), noLevel.end(), [](const auto& pair) { return pair.first == "PlayerLevel"; }));
  const std::string good = EncodeSaveText(SaveBytes(1, 1));
  std::string changed = good;
  // Picks B when the middle character is already A, and A otherwise, so the line is certain to
  // differ from the good one by one character.
  changed[good.size() / 2] = changed[good.size() / 2] == 'A' ? 'B' : 'A';
  const struct {
    const char* name;
    std::string text;
    // The stage expected to refuse the text. The last two cases go through EncodeSaveText, so
    // their checksum matches and the refusal has to come from reading the save itself.
    SaveTextCheck check;
  } cases[] = {
      {"a damaged line", changed, SaveTextCheck::Checksum},
      {"not an object stream", EncodeSaveText(std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}),
       SaveTextCheck::Save},
      {"a save without the player's level", EncodeSaveText(EncodeCurrentSave(noLevel, data.TimeStamp)),
       SaveTextCheck::Save},
  };
  for (const auto& bad : cases) {
    const test::TempFolder folder;
    const fs::path to = folder / "default_1.5.dat";
    Write(to, AsText(SaveBytes(10, 1)));
    Write(BackupOf(to), AsText(SaveBytes(9, 1)));
    // Taken after both the save and its backup exist, so the later comparison covers the two of
    // them.
    const auto before = Files(folder);
    try {
      (void)ImportSaveText(bad.text, to);
      // Reached only when nothing was thrown. It records the failure without leaving the loop, so
      // the remaining cases still run.
      ADD_FAILURE() << bad.name << ": imported";
    } catch (const SaveTextRefused& refused) {
      EXPECT_EQ(refused.check, bad.check) << bad.name << ": " << refused.what();
      if (bad.check == SaveTextCheck::Save) {
        EXPECT_EQ(std::string(refused.what()).rfind("save: ", 0), 0u) << refused.what();
      }
    }
    // Runs after a refusal and also catches extra files, such as a before-import copy made too
    // early or a temporary file left behind.
    EXPECT_EQ(Files(folder), before) << bad.name;
  }
}

TEST(SaveTransfer, OnlyASaveTheGameWouldLoadIsExported) {
  const test::TempFolder folder;
  Write(folder / "garbage.dat", "no save at all");
  // The export reads the file as a save before encoding it, and both unreadable content and a
  // missing file are reported with the same exception type.
  EXPECT_THROW((void)ExportSaveText(folder / "garbage.dat"), SaveFileDamaged);
  EXPECT_THROW((void)ExportSaveText(folder / "missing.dat"), SaveFileDamaged);
}

}  // namespace
}  // namespace omnibus
