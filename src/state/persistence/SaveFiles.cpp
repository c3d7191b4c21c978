#include "state/persistence/SaveFiles.h"

#include "platform/storage/AtomicFile.h"
#include "state/savefile/SaveFileCodec.h"

#include <string_view>
#include <system_error>

namespace omnibus {

namespace {

constexpr std::uint64_t kTicksMask = (std::uint64_t{1} << 62) - 1;
constexpr int kKindShift = 62;

}  // namespace

std::vector<std::uint8_t> EncodeCurrentSave(const SaveDictionary& dic, DateTime timeStamp) {
  // Built once: the names are long and the autosave runs every few seconds.
  static const SaveFileNames names;
  const std::uint64_t raw = static_cast<std::uint64_t>(timeStamp.Ticks) |
                            std::uint64_t{static_cast<std::uint8_t>(DateTimeKind::Local)} << kKindShift;
  return WriteSaveFile(dic, raw, names);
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
  if (ticks > static_cast<std::uint64_t>(DateTime::kMaxTicks)) {
    throw SaveFileDamaged("the time stamp " + std::to_string(ticks) +
                          " lies beyond the last day of the calendar");
  }
  const unsigned kind = static_cast<unsigned>(contents.timeStampRaw >> kKindShift);
  save.TimeStamp = {static_cast<std::int64_t>(ticks),
                    kind == 0 ? DateTimeKind::Unspecified
                    : kind == 1 ? DateTimeKind::Utc
                                : DateTimeKind::Local};
  save.dic = std::move(contents.dic);
  return save;
}

CurrentSave ReadCurrentSave(const std::filesystem::path& file) {
  std::string bytes;
  try {
    bytes = ReadWholeFile(file);
  } catch (const std::exception& e) {
    throw SaveFileDamaged(e.what());
  }
  return DecodeCurrentSave(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::filesystem::path BackupOf(const std::filesystem::path& file) {
  std::filesystem::path backup = file;
  backup += ".bak";
  return backup;
}

void WriteCurrentSave(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
  std::error_code error;
  // A bare file name lives in the working folder, which exists.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  if (error) {
    throw std::runtime_error("cannot create the folder " + file.parent_path().string() + ": " +
                             error.message());
  }
  WriteFileAtomically(
      file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
      BackupOf(file));
}

}  // namespace omnibus
