#pragma once
// Plays a window test script with the real omnibus binary in a real window on a virtual display
// (Xvfb), with SDL's silent audio driver behind the real mixer (unless a run asks for another),
// in a data folder of its own.

#include <filesystem>
#include <string>
#include <vector>

namespace omnibus::testing {

struct WindowRunResult {
  int status = -1;   ///< Exit status; -1 when the process did not exit normally.
  std::string out;
  std::string err;
  std::string mixerLog;
};

class WindowRun {
 public:
  /// `screen` is the virtual display's size, "WIDTHxHEIGHT" in pixels: a portrait one larger
  /// than the window by default, so nothing is cut off.
  explicit WindowRun(std::string screen = "720x1280");
  ~WindowRun();
  WindowRun(const WindowRun&) = delete;
  WindowRun& operator=(const WindowRun&) = delete;

  /// The virtual display is there (xvfb-run is installed).
  static bool Available();

  /// Runs `script` with these extra options before --autotest, and these "NAME=VALUE" variables
  /// in the game's environment. Each call keeps the data folder, so a second run plays on the
  /// first one's save.
  WindowRunResult Play(const std::string& script, const std::vector<std::string>& options = {},
                       const std::vector<std::string>& environment = {});

  const std::filesystem::path& folder() const { return folder_; }
  std::filesystem::path data() const { return folder_ / "data"; }

 private:
  std::filesystem::path folder_;
  std::string screen_;
};

struct Rgb {
  int r = 0, g = 0, b = 0;  ///< 0 to 255.
};

/// A PNG's pixels, row by row from the top; empty when it cannot be read.
std::vector<Rgb> Pixels(const std::filesystem::path& png, int* width, int* height);

/// Distinct colours of a PNG; 0 when it cannot be read.
int DistinctColours(const std::filesystem::path& png, int* width = nullptr, int* height = nullptr);

}  // namespace omnibus::testing
