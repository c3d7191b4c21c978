#pragma once
// Which scene the loading screen opens: the city the save names.

#include <filesystem>

namespace omnibus {

/// The build index of the city scene to open (city i is at i + 1), from a peek into the save
/// files of `gameFilePath` (the data folder + "/userData"): the legacy file's active city if it
/// can be read, else the current file's "ActiveCity", else the first city. Unreadable files
/// count as missing. The result always names a city of the tuning table: an index below the
/// first city gives the first, one beyond the last gives the last.
int ChooseStartScene(const std::filesystem::path& gameFilePath);

}  // namespace omnibus
