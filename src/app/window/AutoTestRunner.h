#pragma once
// Plays a window test script (AutoTestScript.h) against the running game, a little each frame:
// the window calls Step before each frame and does what it asks (a screenshot, leaving). Keys
// and sizes go to the window system, so the game meets them as it meets a player's.

#include "app/window/AutoTestScript.h"
#include "platform/core/Vector3.h"

#include <cstddef>
#include <string>
#include <vector>

struct SDL_Window;

namespace omnibus {

class InputRouter;
class World;

class AutoTestRunner {
 public:
  /// Frames a tap, click or key stays pressed: long enough for the game to see it held.
  static constexpr int kPressFrames = 3;

  /// `windowHeight` converts the script's window pixels (origin top-left) to engine pixels.
  AutoTestRunner(std::vector<AutoTestCommand> commands, World& world, InputRouter& router, SDL_Window* window);

  /// Runs the commands that are due, until one has to wait for frames. Call between frames.
  void Step(float windowHeight);

  /// The script asked for a screenshot of the coming frame; empty when not. Cleared by
  /// ScreenshotTaken.
  const std::string& pendingScreenshot() const { return screenshot_; }
  void ScreenshotTaken() { screenshot_.clear(); }

  /// The script is over (quit, its end, or a failure): the window should close.
  bool finished() const { return finished_; }
  /// 0 when every command passed; 1 after a failed expect, click or key.
  int exitStatus() const { return status_; }
  /// What failed, for standard error.
  const std::string& failure() const { return failure_; }

 private:
  void Fail(const AutoTestCommand& command, const std::string& what);
  /// Runs one command; false when it has to wait for later frames.
  bool Run(const AutoTestCommand& command, float windowHeight);

  std::vector<AutoTestCommand> commands_;
  World& world_;
  InputRouter& router_;
  SDL_Window* window_;
  std::size_t next_ = 0;
  double waitUntil_ = -1;     ///< Game time the running wait ends at; -1 when none.
  int releaseIn_ = 0;         ///< Frames until the running press is released.
  Vector3 pressAt_;
  int heldKey_ = 0;           ///< The key being pressed (an SDL key code); 0 when the press is the pointer's.
  std::string screenshot_;
  bool finished_ = false;
  int status_ = 0;
  std::string failure_;
};

}  // namespace omnibus
