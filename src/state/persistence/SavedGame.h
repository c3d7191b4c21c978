#pragma once
// Which saved game a load puts in place, decided in one place for the load itself and for the
// loading screen that picks the city scene before it: the legacy file when it converts, else the
// current file when it reads whole, else its backup (when the file is refused or missing), else
// a new game. Choosing reads the files and changes none of them.

#include "platform/clock/DateTime.h"
#include "state/model/NewGameDataModel.h"
#include "state/persistence/SaveDictionary.h"

#include <filesystem>
#include <string>
#include <vector>

namespace omnibus {

/// Where the chosen game comes from, in the order they are tried.
enum class SavedGameSource { Legacy, Current, Backup, NewGame };

struct SavedGameChoice {
  SavedGameSource source = SavedGameSource::NewGame;
  /// The game to continue from, its invariants restored; its time stamp is the file's (now for
  /// a new game).
  NewGameDataModel data;
  SaveDictionary dic;                  ///< The dictionary read (current file or backup only).
  bool hasActiveQuest = false;         ///< The dictionary held a usable "ActiveQuestIndex".
  int activeQuest = 0;
  std::vector<std::string> repairs;    ///< One line per value that was not usable as stored.
  /// Why the legacy file (present) did not convert; it stays where it is. Empty otherwise.
  std::string legacyProblem;
  /// Why the current file (present) was refused; the load keeps it aside. Empty otherwise.
  std::string currentDamage;
  /// Why the backup (present, tried after a refused or missing current file) was refused too;
  /// the load keeps it aside.
  std::string backupProblem;
};

/// Tries the legacy file, the current file and its backup (SaveFiles.h), in that order, without
/// changing any file. `playedCityIndex` repairs an active city outside the list (-1 outside a
/// city scene: the nearest city then).
SavedGameChoice ChooseSavedGame(const std::filesystem::path& legacyFile, const std::filesystem::path& currentFile,
                                int playedCityIndex);

}  // namespace omnibus
