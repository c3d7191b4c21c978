#pragma once
// Crash reporting on this target: there is no service to send a report to, so what a crash
// leaves is the game's log and a report beside it in the data folder. Starting crash reporting
// means checking that such a file can be written there.

#include <filesystem>
#include <string>

namespace omnibus {

struct CrashReporting {
  struct Check {
    bool available = false;
    std::string status;  ///< "available", or why not in a few words (names the folder).
  };

  /// Whether a report could be written into `folder`: it is a folder and a file can be created
  /// in it (an unnamed one, so nothing is left behind). Blocks on the disk: run it off the
  /// frame loop. Safe from any thread; never throws.
  static Check CheckDependencies(const std::filesystem::path& folder);
};

}  // namespace omnibus
