/*
 * Turns a save file into a line of text and back, passing the bytes through the load's own
 * decoding and dictionary reading in both directions. Export checks the file before encoding it;
 * import checks the line before writing, so a refused line leaves the disk untouched.
 */
#include "state/persistence/SaveTransfer.h"

#include "platform/storage/AtomicFile.h"
#include "state/persistence/SaveDictionary.h"
#include "state/persistence/SaveFiles.h"
#include "state/tuning/DefaultGameData.h"

#include <span>
#include <system_error>

namespace omnibus {
namespace {

/// Reads the save as the load does; throws SaveFileDamaged (a required key missing included).
void ReadAsTheLoadDoes(std::span<const std::uint8_t> bytes, SaveTextContents& contents) {
  const CurrentSave save = DecodeCurrentSave(bytes);
  try {
    // With no played city (-1), an active index outside the list goes to the nearest valid one;
    // repaired values do not refuse the save.
    DictionaryReadResult read = ReadDictionaryOver(save.dic, CreateDefaultGameData(), -1);
    contents.data = std::move(read.data);
  } catch (const MissingSaveKeyError& e) {
    throw SaveFileDamaged(e.what());
  }
  // Set after the move above, which replaces the whole tree, time stamp included.
  contents.data.TimeStamp = save.TimeStamp;
  contents.savedAt = save.TimeStamp;
}

}  // namespace

SaveTextContents ExamineSaveText(std::string_view text) {
  SaveTextContents contents;
  contents.bytes = DecodeSaveText(text, kMaxSaveFileBytes);
  try {
    ReadAsTheLoadDoes(contents.bytes, contents);
  } catch (const SaveFileDamaged& e) {
    throw SaveTextRefused(SaveTextCheck::Save,
                          std::string(SaveTextCheckName(SaveTextCheck::Save)) +
                              ": the text is whole, but its bytes are no save the game can load (" + e.what() + ")");
  }
  return contents;
}

std::string ExportSaveText(const std::filesystem::path& file) {
  const std::string bytes = ReadSaveFileBytes(file);
  const std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
  SaveTextContents checked;
  // Only the check matters: the line carries the file's original bytes, not a re-encoding of what
  // was read.
  ReadAsTheLoadDoes(view, checked);
  return EncodeSaveText(view);
}

std::filesystem::path ImportBackupFor(const std::filesystem::path& file) { return FreeNameBeside(file, "before-import"); }

SaveImport ImportSaveText(std::string_view text, const std::filesystem::path& file) {
  SaveImport import;
  import.contents = ExamineSaveText(text);
  // Chosen once and kept: after the write this name is taken, so asking again would give another.
  const std::filesystem::path backup = ImportBackupFor(file);
  WriteCurrentSave(file, import.contents.bytes, backup);
  std::error_code error;
  // The name was free before the write, so a file there now is the replaced save.
  if (std::filesystem::exists(backup, error)) import.keptAs = backup;
  return import;
}

}  // namespace omnibus
