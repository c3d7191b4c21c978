#pragma once
// The current save file: one object holding the text-to-double dictionary "dic" and the
// "TimeStamp" of the save, in the object-stream format of ObjectStream.h. The writer produces the
// same records, ids and order as the managed runtime that wrote the files of earlier releases; the
// reader accepts any names and any valid record layout.

#include "platform/clock/DateTime.h"
#include "state/savefile/ObjectStream.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace omnibus {

struct SaveFileContents {
  std::vector<std::pair<std::string, double>> dic;  ///< Pairs in file order; keys unique.
  std::uint64_t timeStampRaw = 0;  ///< The 8 bytes as stored: ticks | kind << 62.

  DateTime TimeStamp() const { return DateTimeFromRaw(timeStampRaw); }
  void SetTimeStamp(DateTime time) { timeStampRaw = DateTimeToRaw(time); }
};

/// Names written into the records. Readers ignore them; they matter only for byte-identical files.
struct SaveFileNames {
  /// Display name of the game's code library.
  std::string library = "Omnibus, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  std::string rootClass = "PersistData+newSaveData";
  std::string dictionaryType =
      "System.Collections.Generic.Dictionary`2[[System.String, mscorlib, Version=4.0.0.0, "
      "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Double, mscorlib, "
      "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
  std::string comparerType =
      "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib, "
      "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
  std::string pairType =
      "System.Collections.Generic.KeyValuePair`2[[System.String, mscorlib, Version=4.0.0.0, "
      "Culture=neutral, PublicKeyToken=b77a5c561934e089],[System.Double, mscorlib, "
      "Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";
  /// The pair array's type: pairType + "[]" when empty.
  std::string pairArrayType;
};

/// Reads a save file. Throws ObjectStreamError (with the offset of the offending record) when the
/// stream is malformed, the root or one of its members is missing, or the dictionary holds a null,
/// duplicate or non-text key or a value that is not a Double.
SaveFileContents ReadSaveFile(std::span<const std::uint8_t> bytes);

/// Writes a save file. Throws std::invalid_argument when a key repeats (no reader would take it).
std::vector<std::uint8_t> WriteSaveFile(const SaveFileContents& contents,
                                        const SaveFileNames& names = {});
/// The same for pairs the caller keeps (no copy into a SaveFileContents); `timeStampRaw` as in
/// SaveFileContents.
std::vector<std::uint8_t> WriteSaveFile(std::span<const std::pair<std::string, double>> dic,
                                        std::uint64_t timeStampRaw, const SaveFileNames& names = {});
/// The same into `bytes` (emptied first, its capacity kept): a save that reuses its buffer and
/// names (with pairArrayType set) allocates nothing once the buffer has grown to fit.
void WriteSaveFile(std::span<const std::pair<std::string, double>> dic, std::uint64_t timeStampRaw,
                   const SaveFileNames& names, std::vector<std::uint8_t>& bytes);

/// The hash table size the runtime's dictionary reaches after `count` insertions into an empty
/// one (0 for none). [Limit: count <= 2^30]
std::int32_t DictionaryHashSize(std::size_t count);

}  // namespace omnibus
