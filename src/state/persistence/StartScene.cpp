/*
 * Works out the build index of the city scene to open at start. SavedCityIndex looks for an active
 * city in the save folder, first in default.dat and then in default_1.5.dat, and gives nothing
 * when neither yields one. ChooseStartScene turns that number into a scene index within the cities
 * of the default game data.
 */
#include "state/persistence/StartScene.h"

#include "state/legacy/LegacySaveFile.h"
#include "state/persistence/SaveFiles.h"
#include "state/tuning/DefaultGameData.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <system_error>

namespace omnibus {

namespace {

std::optional<double> SavedCityIndex(const std::filesystem::path& folder) {
  std::error_code error;
  const std::filesystem::path legacy = folder / "default.dat";
  if (std::filesystem::exists(legacy, error)) {
    try {
      const std::string bytes = ReadSaveFileBytes(legacy);
      return ReadLegacySaveFile(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                          bytes.size()))
          .ActiveCityIndex;
    } catch (const std::exception&) {
      // An unreadable legacy file is treated as missing.
    }
  }
  const std::filesystem::path current = folder / "default_1.5.dat";
  if (!std::filesystem::exists(current, error)) return std::nullopt;
  try {
    for (const auto& [key, value] : ReadCurrentSave(current).dic)
      if (key == "ActiveCity") return value;
  } catch (const std::exception&) {
    // An unreadable save is treated as missing.
  }
  return std::nullopt;
}

}  // namespace

int ChooseStartScene(const std::filesystem::path& gameFilePath) {
  const int cities = static_cast<int>(CreateDefaultGameData().Cities.size());
  const std::optional<double> index = SavedCityIndex(gameFilePath);
  if (!index || !std::isfinite(*index)) return 1;
  // City 0 is scene 1, and a fraction is dropped first: 2.7 gives 3. Clamping while still a double
  // keeps the cast to int in range: with 5 cities, 9 gives 5 and -4 gives 1.
  const double scene = std::trunc(*index) + 1;
  return static_cast<int>(std::clamp(scene, 1.0, static_cast<double>(cities)));
}

}  // namespace omnibus
