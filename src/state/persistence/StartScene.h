#pragma once
// Which scene the loading screen opens: the city the save names.

#include <filesystem>

namespace omnibus {

/// The build index of the city scene to open (city i is at i + 1): the active city of the game
/// the load will put in place from the save files of `gameFilePath` (the data folder +
/// "/userData"), chosen as the load chooses it (SavedGame.h): the legacy file when it converts,
/// else the current file when it reads whole, else its backup, else a new game's first city. An
/// active city outside the tuning table's gives the nearest city.
int ChooseStartScene(const std::filesystem::path& gameFilePath);

}  // namespace omnibus
