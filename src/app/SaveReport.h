#pragma once
// What `omnibus save` shows about a save file and about the game after loading one.

#include "platform/clock/DateTime.h"
#include "state/model/NewGameDataModel.h"
#include "state/persistence/SaveDictionary.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

class GameHandler;
class PersistData;

enum class SaveFormat { Current, Legacy };

/// A save file read the way the game reads it.
struct InspectedSave {
  SaveFormat format = SaveFormat::Current;
  std::uint64_t rawTimeStamp = 0;  ///< As stored (legacy files: rebuilt from ticks and kind).
  DateTime timeStamp;
  SaveDictionary dic;              ///< Current files only, in file order.
  NewGameDataModel data;           ///< The game state the file gives (converted, for legacy files).
  std::vector<std::string> repairs;
};

/// Which format the bytes hold. Throws SaveFileDamaged saying why neither reads.
SaveFormat DetectSaveFormat(std::string_view bytes);
/// Throws SaveFileDamaged (a required key missing included).
InspectedSave InspectSaveFile(const std::filesystem::path& file);

/// "current save, 163 keys, saved 2026-12-23T10:00:00.0000000 (local)".
std::string Summary(const InspectedSave& save);
/// The format, the time stamp, the dictionary and the game-state tree with its derived values.
std::string DescribeSave(const InspectedSave& save, bool json);
/// The game right after a load: the tree, the economy core's balance and gems, the preferences
/// the load wrote and how the offline earnings were paid.
std::string DescribeLoad(SaveFormat format, const PersistData& persist, const GameHandler& economy,
                         bool json);

}  // namespace omnibus
