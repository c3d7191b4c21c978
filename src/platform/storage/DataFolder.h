#pragma once
// The folder where the game keeps the player's files (save, preferences) between runs.

#include <filesystem>

namespace omnibus {

/// Static, set up once by the app before the game starts; not meant to change from other threads.
struct DataFolder {
  /// The folder, created (with its parents) if it does not exist yet:
  ///   the override, if one is set;
  ///   else $XDG_DATA_HOME/omnibus, when XDG_DATA_HOME holds an absolute path;
  ///   else $HOME/.local/share/omnibus.
  /// Throws std::runtime_error naming the folder when it cannot be created, or when neither
  /// variable is usable (then pass --data-dir).
  static std::filesystem::path Path();

  /// Uses `folder` instead of the standard place (the --data-dir option); an empty path goes
  /// back to the standard place. A relative folder is taken from the working directory.
  static void SetOverride(std::filesystem::path folder);
  /// The override in force; empty for the standard place.
  static const std::filesystem::path& Override();
};

}  // namespace omnibus
