#pragma once
// The window tests' script: one command a line, run against the real window between frames.
//   click NAME          a press and release at the centre of the widget of that object name
//   tap X Y             a press and release at a point of the window, in window pixels
//                       (origin top-left, as a screenshot shows it)
//   key NAME            a press and release of a key as the keyboard sends them, by the
//                       window system's key name (Escape, F11, Left Shift, ...)
//   resize W H          asks for a window of W x H window pixels, as dragging its frame does
//   wait SECONDS        until that much game time has passed
//   expect NAME TEXT    the widget's text, markup or plain, must equal TEXT (the rest of the line;
//                       "\n" stands for a line break)
//   screenshot PATH     the next frame as a PNG
//   quit                leaves the game as closing the window does (the quit step saves)
// Blank lines and lines starting with '#' are skipped.

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus {

enum class AutoTestVerb { Click, Tap, Key, Resize, Wait, Expect, Screenshot, Quit };

struct AutoTestCommand {
  AutoTestVerb verb = AutoTestVerb::Quit;
  std::string name;    ///< Click and Expect: the object name. Key: the key name. Screenshot: the path.
  std::string text;    ///< Expect: the text the widget must show.
  float x = 0;         ///< Tap: window pixels. Resize: the width and height. [Limit: Resize >= 1]
  float y = 0;
  double seconds = 0;  ///< Wait: game seconds. [Limit: >= 0, finite]
  int line = 0;        ///< 1-based line of the script.
};

/// A script line that is not a command, with its line number in the message.
struct AutoTestScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Reads a whole script. Throws AutoTestScriptError on the first bad line.
std::vector<AutoTestCommand> ParseAutoTestScript(std::istream& script);

}  // namespace omnibus
