#pragma once
// The current save file as the game reads and writes it: the codec's dictionary and raw time
// stamp turned into the game's types, and the crash-safe writing with a backup beside the file.

#include "platform/clock/DateTime.h"
#include "state/persistence/SaveDictionary.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus {

/// A save file that cannot be used as it stands: unreadable, not an object stream of the
/// expected shape, or holding a time stamp outside the calendar. The message says why.
struct SaveFileDamaged : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// What a current save file holds.
struct CurrentSave {
  SaveDictionary dic;         ///< In file order.
  DateTime TimeStamp;         ///< Ticks and kind; a stored kind of 3 (a local time in the
                              ///< repeated hour of a clock change) reads as Local.
  std::uint64_t rawTimeStamp = 0;  ///< The 8 bytes as stored (ticks | kind << 62).
};

/// The bytes of a save file holding `dic` and `timeStamp` (written as a local time).
std::vector<std::uint8_t> EncodeCurrentSave(const SaveDictionary& dic, DateTime timeStamp);
/// The same into `bytes` (emptied first, its capacity kept, so a reused buffer stops allocating).
void EncodeCurrentSave(const SaveDictionary& dic, DateTime timeStamp, std::vector<std::uint8_t>& bytes);
/// Throws SaveFileDamaged.
CurrentSave DecodeCurrentSave(std::span<const std::uint8_t> bytes);

/// The largest save file, current or legacy, the game reads: far above any real one (a current
/// save of nine cities weighs about 9.5 KB, a legacy one a few KB), low enough that
/// reading one whole and the object stream's 64-fold budget stay modest. [bytes]
inline constexpr std::size_t kMaxSaveFileBytes = 1024 * 1024;

/// The bytes of a save file, current or legacy. Throws SaveFileDamaged saying why when it is
/// missing, unreadable, not a regular file or larger than kMaxSaveFileBytes.
std::string ReadSaveFileBytes(const std::filesystem::path& file);

/// Reads and decodes `file`. Throws SaveFileDamaged (a missing file included).
CurrentSave ReadCurrentSave(const std::filesystem::path& file);

/// The previous good save kept beside `file` by WriteCurrentSave: "<name>.bak".
std::filesystem::path BackupOf(const std::filesystem::path& file);

/// Replaces `file` crash-safely (AtomicFile.h), keeping the file it replaces as BackupOf(file),
/// and creating the folder first if needed. Throws std::runtime_error with the reason.
void WriteCurrentSave(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);
/// The same with the backup's path given (the autosave keeps both paths, to build nothing).
void WriteCurrentSave(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                      const std::filesystem::path& backup);

}  // namespace omnibus
