/*
 * Picks the folder for the player's files and creates it when asked for. The override is the only
 * state kept: without one, each Path() call reads the environment again.
 */
#include "platform/storage/DataFolder.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace omnibus {
namespace {

std::filesystem::path g_override;

std::filesystem::path StandardPlace() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  // Relative values are invalid for this variable and must be ignored.
  if (dataHome != nullptr && std::filesystem::path(dataHome).is_absolute())
    return std::filesystem::path(dataHome) / "omnibus";
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset; joined as it is, it would give the relative path
  // .local/share/omnibus under the working directory.
  if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local/share/omnibus";
  throw std::runtime_error(
      "cannot find the data folder: neither XDG_DATA_HOME nor HOME is set; pass --data-dir");
}

}  // namespace

std::filesystem::path DataFolder::Path() {
  const std::filesystem::path folder = g_override.empty() ? StandardPlace() : g_override;
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The second !error keeps the reason when is_directory itself fails; not_a_directory is set only
  // when the check succeeded and found something else there.
  if (!error && !std::filesystem::is_directory(folder, error) && !error)
    error = std::make_error_code(std::errc::not_a_directory);
  if (error)
    throw std::runtime_error("cannot create the data folder " + folder.string() + ": " + error.message());
  return folder;
}

void DataFolder::SetOverride(std::filesystem::path folder) { g_override = std::move(folder); }

const std::filesystem::path& DataFolder::Override() { return g_override; }

}  // namespace omnibus
