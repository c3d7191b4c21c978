#pragma once
// What a test script needs from whoever runs the game: the window, or the headless frame loop.
// The runner (AutoTestRunner.h) speaks the language; the host does what only it can do.

#include "app/autotest/AutoTestScript.h"

namespace omnibus {

class InputRouter;
class World;

class AutoTestHost {
 public:
  /// The World playing now (a restart makes a new one).
  virtual World& world() = 0;
  /// Where the pointer's presses go, as the window's mouse sends them.
  virtual InputRouter& router() = 0;
  /// Window pixels from top to bottom: a tap's y counts down from the top.
  virtual float windowHeight() const = 0;

  /// A key went down or up, as the keyboard sends it.
  virtual void Key(ScriptKey key, bool pressed) = 0;
  /// The window (headless: the screen the UI lays out on) becomes W x H window pixels.
  virtual void Resize(int width, int height) = 0;
  /// The game gains or loses the application focus, as when the player switches windows.
  virtual void Focus(bool hasFocus) = 0;
  /// Leaves the game as quitting does and starts it again on the same data folder.
  virtual void Restart() = 0;
  /// Whether frames are drawn that a screenshot could take.
  virtual bool TakesScreenshots() const = 0;

 protected:
  ~AutoTestHost() = default;
};

}  // namespace omnibus
