/*
 * Converts between the codec's raw save contents and CurrentSave, and puts the bytes on disk.
 * Saving packs ticks and kind into one 64-bit stamp, has the codec build the stream, then replaces
 * the file, with the old one going to the backup path. Loading reads the file under a size limit,
 * decodes it and unpacks the stamp; reader exceptions from either step become SaveFileDamaged, so
 * callers catch one type.
 */
#include "state/persistence/SaveFiles.h"

#include "platform/storage/AtomicFile.h"
#include "state/savefile/SaveFileCodec.h"

#include <sys/stat.h>

#include <cerrno>
#include <string_view>
#include <system_error>

namespace omnibus {

namespace {

constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr int kKindShift = 62;

}  // namespace

void EncodeCurrentSave(const SaveDictionary& dic, DateTime timeStamp, std::vector<std::uint8_t>& bytes) {
  // Built once: the names are long and the autosave runs every few seconds.
  static const SaveFileNames names = [] {
    SaveFileNames built;
    built.pairArrayType = built.pairType + "[]";
    return built;
  }();
  // Stored as Local whatever kind timeStamp carries; ticks must stay below 2^62 or they would
  // spill into the two kind bits.
  const std::uint64_t raw = static_cast<std::uint64_t>(timeStamp.Ticks) |
                            std::uint64_t{static_cast<std::uint8_t>(DateTimeKind::Local)} << kKindShift;
  WriteSaveFile(dic, raw, names, bytes);
}

std::vector<std::uint8_t> EncodeCurrentSave(const SaveDictionary& dic, DateTime timeStamp) {
  std::vector<std::uint8_t> bytes;
  EncodeCurrentSave(dic, timeStamp, bytes);
  return bytes;
}

CurrentSave DecodeCurrentSave(std::span<const std::uint8_t> bytes) {
  SaveFileContents contents;
  try {
    contents = ReadSaveFile(bytes);
  } catch (const std::exception& e) {
    throw SaveFileDamaged(e.what());
  }
  CurrentSave save;
  save.rawTimeStamp = contents.timeStampRaw;
  const std::uint64_t ticks = contents.timeStampRaw & kTicksMask;
  // The mask lets through values up to 2^62 - 1, so the calendar's limit needs its own check.
  if (ticks > static_cast<std::uint64_t>(DateTime::kMaxTicks)) {
    throw SaveFileDamaged("the time stamp " + std::to_string(ticks) +
                          " lies beyond the last day of the calendar");
  }
  // An unsigned shift leaves 0 to 3: with both top bits set the kind is 3, which reads as Local.
  const unsigned kind = static_cast<unsigned>(contents.timeStampRaw >> kKindShift);
  save.TimeStamp = {static_cast<std::int64_t>(ticks),
                    kind == 0 ? DateTimeKind::Unspecified
                    : kind == 1 ? DateTimeKind::Utc
                                : DateTimeKind::Local};
  save.dic = std::move(contents.dic);
  return save;
}

std::string ReadSaveFileBytes(const std::filesystem::path& file) {
  try {
    return ReadWholeFile(file, kMaxSaveFileBytes);
  } catch (const std::exception& e) {
    throw SaveFileDamaged(e.what());
  }
}

CurrentSave ReadCurrentSave(const std::filesystem::path& file) {
  const std::string bytes = ReadSaveFileBytes(file);
  return DecodeCurrentSave(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::filesystem::path BackupOf(const std::filesystem::path& file) {
  std::filesystem::path backup = file;
  // Appends to the name itself, so "game.dat" gives "game.dat.bak" in the same folder.
  backup += ".bak";
  return backup;
}

void WriteCurrentSave(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  WriteCurrentSave(file, bytes, BackupOf(file));
}

void WriteCurrentSave(const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                      const std::filesystem::path& backup) {
  // The folder is made the first time; after that this is one mkdir that finds it there.
  const std::string& name = file.native();
  // For "/saves/game.dat" slash is 6 and the folder "/saves"; a bare name or a file directly under
  // the root skips this step.
  const std::size_t slash = name.find_last_of('/');
  if (slash != std::string::npos && slash > 0) {
    thread_local std::string folder;
    folder.assign(name, 0, slash);
    // mkdir makes one level only; if a parent is missing it fails, and create_directories builds
    // the whole chain.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
      std::error_code error;
      std::filesystem::create_directories(folder, error);
      if (error) throw std::runtime_error("cannot create the folder " + folder + ": " + error.message());
    }
  }
  WriteFileAtomically(
      file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), backup);
}

}  // namespace omnibus
