#pragma once
// Plays a test script (AutoTestScript.h) against the running game, a little each frame: the
// host calls Step before each frame and does what it asks (a screenshot, leaving). Presses go
// through the host's input router and keys through the host, so the game meets them as it
// meets a player's.

#include "app/autotest/AutoTestHost.h"
#include "app/autotest/AutoTestScript.h"
#include "platform/core/Vector3.h"

#include <cstddef>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace omnibus {

class GameObject;

class AutoTestRunner {
 public:
  /// Frames a tap, click or key stays pressed: long enough for the game to see it held.
  static constexpr int kPressFrames = 3;

  /// What the script reads is printed on `out`, a line each, flushed.
  AutoTestRunner(std::vector<AutoTestCommand> commands, AutoTestHost& host, std::ostream& out);

  /// Runs the commands that are due, until one has to wait for frames. Call between frames.
  void Step();

  /// The script asked for a screenshot of the coming frame; empty when not. Cleared by
  /// ScreenshotTaken.
  const std::string& pendingScreenshot() const { return screenshot_; }
  void ScreenshotTaken() { screenshot_.clear(); }

  /// The script is over (quit, its end, or a failure): the host should leave the game.
  bool finished() const { return finished_; }
  /// 0 when every command passed; 1 after a failed command.
  int exitStatus() const { return status_; }
  /// What failed, naming the script line, for standard error.
  const std::string& failure() const { return failure_; }

 private:
  void Fail(const AutoTestCommand& command, const std::string& what);
  void Print(const std::string& name, const std::string& value);
  /// Runs one command; false when it has to wait for later frames.
  bool Run(const AutoTestCommand& command);
  /// The object the command names; nullptr after failing the command.
  GameObject* Resolve(const AutoTestCommand& command);
  void Click(const AutoTestCommand& command);
  void ReadText(const AutoTestCommand& command);
  void ReadState(const AutoTestCommand& command);
  void SetState(const AutoTestCommand& command);
  void ReadPref(const AutoTestCommand& command);
  void WritePref(const AutoTestCommand& command);

  std::vector<AutoTestCommand> commands_;
  AutoTestHost& host_;
  std::ostream& out_;
  std::size_t next_ = 0;
  double waitUntil_ = -1;     ///< Game time the running wait ends at; -1 when none.
  int releaseIn_ = 0;         ///< Frames until the running press is released.
  Vector3 pressAt_;
  std::optional<ScriptKey> heldKey_;  ///< The key being pressed; none when the press is the pointer's.
  std::string screenshot_;
  bool finished_ = false;
  int status_ = 0;
  std::string failure_;
};

}  // namespace omnibus
