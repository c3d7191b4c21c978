#include "state/persistence/SavedGame.h"

#include "platform/storage/AtomicFile.h"
#include "state/legacy/LegacySaveFile.h"
#include "state/persistence/LegacyConversion.h"
#include "state/persistence/SaveFiles.h"
#include "state/tuning/DefaultGameData.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <system_error>

namespace omnibus {
namespace {

/// A value that is not a number (or infinite) takes the new game's value instead.
template <class T>
void KeepFinite(T& value, T fallback, const char* name, std::vector<std::string>& repairs) {
  if (std::isfinite(value)) return;
  repairs.push_back(std::string(name) + " is not a usable number; keeping the new-game value");
  value = fallback;
}

bool Exists(const std::filesystem::path& file) {
  std::error_code error;
  return std::filesystem::exists(file, error);
}

void ConvertLegacy(const std::filesystem::path& legacyFile, int playedCityIndex, SavedGameChoice& choice) {
  const std::string bytes = ReadSaveFileBytes(legacyFile);
  const GameDataModel oldData =
      ReadLegacySaveFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  const NewGameDataModel defaults = CreateDefaultGameData();
  NewGameDataModel converted = ConvertOldVersionDataToNew(oldData, defaults);
  for (NewCityModel& city : converted.Cities)
    city.Station.StationBuildingType = std::max(city.Station.StationBuildingType, 1);
  KeepFinite(converted.CurrentBalance, defaults.CurrentBalance, "CurrentBalance", choice.repairs);
  KeepFinite(converted.Player.CurrentProgress, defaults.Player.CurrentProgress, "CurrentProgress", choice.repairs);
  KeepFinite(converted.Boosts.ProfitBoostDuration, defaults.Boosts.ProfitBoostDuration, "ProfitBoostDuration",
             choice.repairs);
  RepairInvariants(converted, playedCityIndex, choice.repairs);
  choice.data = std::move(converted);
  choice.source = SavedGameSource::Legacy;
}

/// Reads `file` whole into the choice; throws what the reader throws, leaving the choice as it was.
void ReadCurrent(const std::filesystem::path& file, int playedCityIndex, SavedGameSource source,
                 SavedGameChoice& choice) {
  CurrentSave save = ReadCurrentSave(file);
  DictionaryReadResult read = ReadDictionaryOver(save.dic, CreateDefaultGameData(), playedCityIndex);
  choice.data = std::move(read.data);
  choice.data.TimeStamp = save.TimeStamp;
  choice.dic = std::move(save.dic);
  choice.hasActiveQuest = read.hasActiveQuest;
  choice.activeQuest = read.activeQuest;
  choice.repairs = std::move(read.repairs);
  choice.source = source;
}

/// ReadCurrent, or false with why the file is refused in `refusal`.
bool TryReadCurrent(const std::filesystem::path& file, int playedCityIndex, SavedGameSource source,
                    SavedGameChoice& choice, std::string& refusal) {
  try {
    ReadCurrent(file, playedCityIndex, source, choice);
    return true;
  } catch (const SaveFileDamaged& e) {
    refusal = e.what();
  } catch (const MissingSaveKeyError& e) {
    refusal = e.what();
  }
  return false;
}

}  // namespace

SavedGameChoice ChooseSavedGame(const std::filesystem::path& legacyFile, const std::filesystem::path& currentFile,
                                int playedCityIndex) {
  SavedGameChoice choice;
  if (Exists(legacyFile)) {
    try {
      ConvertLegacy(legacyFile, playedCityIndex, choice);
      return choice;
    } catch (const std::exception& e) {
      choice.legacyProblem = e.what();
      choice.repairs.clear();
    }
  }
  if (Exists(currentFile) &&
      TryReadCurrent(currentFile, playedCityIndex, SavedGameSource::Current, choice, choice.currentDamage)) {
    return choice;
  }
  // The backup stands in for a refused file, and for a missing one: a file is only missing
  // beside its backup when a run set it aside and ended before its next save.
  const std::filesystem::path backup = BackupOf(currentFile);
  if (Exists(backup) && TryReadCurrent(backup, playedCityIndex, SavedGameSource::Backup, choice, choice.backupProblem)) {
    return choice;
  }
  choice.data = CreateDefaultGameData();
  choice.source = SavedGameSource::NewGame;
  return choice;
}

}  // namespace omnibus
