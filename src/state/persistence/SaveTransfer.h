#pragma once
// Carrying a game to another machine: the save file as one line of text (SaveText.h), and that
// line put back in place of the save. A line is checked whole, its text and then its bytes with
// the reader the game loads with, before any file is touched; the save it replaces is kept
// beside it, apart from the save's own backup.

#include "platform/clock/DateTime.h"
#include "state/model/NewGameDataModel.h"
#include "state/savefile/SaveText.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

/// What a save line holds.
struct SaveTextContents {
  std::vector<std::uint8_t> bytes;  ///< The save file, byte for byte.
  DateTime savedAt;                 ///< The file's time stamp.
  /// The game the file gives as the load reads it, before the time since `savedAt` is settled.
  NewGameDataModel data;
};

/// The line's save, checked as the game would load it. Throws SaveTextRefused: a text check, or
/// SaveTextCheck::Save with the reader's reason.
SaveTextContents ExamineSaveText(std::string_view text);

/// The line of the save file `file`. Throws SaveFileDamaged (SaveFiles.h) when the file is
/// missing or is not a save the game would load (a legacy file included: the game converts it
/// at its next load, and saves it in the current form).
std::string ExportSaveText(const std::filesystem::path& file);

/// Where the save an import replaces is kept: "<name>.before-import-YYYYMMDDTHHMMSS" beside
/// `file` (local time; "-2", "-3", ... appended when that name is taken).
std::filesystem::path ImportBackupFor(const std::filesystem::path& file);

struct SaveImport {
  SaveTextContents contents;
  /// Where the replaced file went (ImportBackupFor); empty when there was no file to replace.
  std::filesystem::path keptAs;
};

/// Checks the line (ExamineSaveText), then replaces `file` by its save crash-safely, the old file
/// becoming ImportBackupFor(file) at the same moment; the file's own backup (BackupOf) is left as
/// it is. Throws SaveTextRefused, or std::runtime_error when the file could not be replaced; in
/// both cases no file was changed.
SaveImport ImportSaveText(std::string_view text, const std::filesystem::path& file);

}  // namespace omnibus
