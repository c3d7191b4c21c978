#pragma once
// The game in a window: SDL2 for the window, input and sound device, OpenGL 3 and Dear ImGui for
// drawing. It starts at the start-up scene, which opens the city of the save, and plays at 60
// frames a second until the window is closed, which runs the quit step (and so saves).

#include "app/GameSession.h"
#include "app/autotest/AutoTestScript.h"

#include <optional>
#include <string>
#include <vector>

namespace omnibus {

struct WindowOptions {
  int width = 540;                ///< Window points; a portrait phone. [Limit: > 0]
  int height = 960;
  bool fullscreen = false;        ///< F11 switches while playing.
  std::string autotestFile;       ///< A test script (AutoTestScript.h) to play; empty: a person plays.
  std::string mixerLog;           ///< The mixer's log of every sound played; empty for none.
};

/// Exit status when no window can be opened (no display): the caller may play headless.
inline constexpr int kExitNoDisplay = 3;

/// Plays until the window closes (or the script, when one is given, ends) on the data folder
/// `session` holds; a script's restart lets it go and takes it again. Returns 0, 1 when a
/// script command failed, or kExitNoDisplay.
int RunGameWindow(const WindowOptions& options, std::optional<std::vector<AutoTestCommand>> script,
                  std::optional<GameSession>& session);

}  // namespace omnibus
