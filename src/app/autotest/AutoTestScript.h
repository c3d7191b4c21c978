#pragma once
// The test script language: one command a line, played against the real game between frames,
// in the window or headless (AutoTestRunner.h). Blank lines and lines starting with '#' are
// skipped. NAME is an object name, or a path of names where one is not unique (ObjectPath.h).
//
// Acting as the player:
//   click NAME          a press and release at the centre of that widget (or of that world
//                       object, seen through the camera); a hidden, covered or not interactable
//                       widget fails the run instead
//   slide NAME F        a press and release on that slider at F (0 … 1) of its width from its
//                       left end, failing like click when a player could not reach it
//   tap X Y             a press and release at a point of the window, in window pixels
//                       (origin top-left, as a screenshot shows it)
//   key NAME            a press and release of a key: Escape, Back (a phone's back key), U, F11
//   focus true|false    the game gains or loses the application focus (losing it saves; gaining
//                       it back loads and pays the time away)
//   clock +SECONDS      moves the wall clock on (or back, with -), as time away from the game
//   restart             leaves the game as quitting does and starts it again on the same data
//                       folder, keeping the clock's shift
//   wait SECONDS        until that much game time has passed
//   resize W H          a window of W x H window pixels (headless: the screen the UI lays out on)
//   ad watch|close|fail how the next rewarded video the game shows ends: watched to the end
//                       (with its reward), closed at once, or failing to play; once, whatever
//                       the --ads settings and the overlay's close button would do
//   screenshot PATH     the next frame as a PNG (the window only)
//   quit                leaves the game as closing the window does (the quit step saves)
// Reading the game; each prints one line "NAME=VALUE" on standard output:
//   state PATH          a value of the live game state by its --set path; CurrentBalance and
//                       CurrentGemBalance as the economy core holds them. Numbers read back exactly
//   text NAME           the widget's text, markup as stored, line breaks as "\n"
//   shown NAME          true when the object is active in the hierarchy and drawn
//   interactable NAME   true when a click on it would work its button
//   pref KEY            the preference's value
//   clipboard           the clipboard's text, as "clipboard=TEXT"
//   scene               the scene in play: "scene=INDEX NAME", its build index and name (the
//                       loading screen is 0 Startup, city i is i + 1 "City<i + 1>")
// Changing the game (in VALUE, "\n" stands for a line break and "\\" for a backslash):
//   set PATH=VALUE      a value of the game state, read as --set reads it; CurrentBalance and
//                       CurrentGemBalance go to the economy core too
//   pref KEY=VALUE      writes a preference as the type the key holds; a key not held yet needs
//                       its type: pref KEY:int=3, pref KEY:float=0.5, pref KEY:string=en (a
//                       typed write also replaces a value of another type)
//   clipboard set TEXT  puts TEXT (the rest of the line; nothing empties it) on the clipboard,
//                       as another program would
// Checking (a mismatch fails the run, saying what it saw):
//   expect NAME TEXT    the widget's text, markup or plain, equals TEXT (the rest of the line;
//                       "\n" stands for a line break, "\\" for a backslash)
//   expect-shown NAME true|false

#include "platform/ads/RewardedVideoAd.h"

#include <iosfwd>
#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus {

enum class AutoTestVerb {
  Click, Slide, Tap, Key, Focus, Clock, Restart, Wait, Resize, Ad, Screenshot, Quit,
  State, Scene, Text, Shown, Interactable, Pref, Set, SetPref, Expect, ExpectShown, Clipboard, SetClipboard,
};

/// The keys a script can press: those the game or its window answers.
enum class ScriptKey { Escape, Back, U, F11 };

/// How `pref KEY=VALUE` writes: as the key holds it, or as the type the script named.
enum class PrefType { AsStored, Int, Float, String };

struct AutoTestCommand {
  AutoTestVerb verb = AutoTestVerb::Quit;
  /// The object name or path; Screenshot: the file; State and Set: the state path; Pref and
  /// SetPref: the key.
  std::string name;
  /// Expect: the text the widget must show. Set and SetPref: the value as written. SetClipboard:
  /// the text.
  std::string text;
  ScriptKey key = ScriptKey::Escape;  ///< Key.
  PrefType prefType = PrefType::AsStored;  ///< SetPref.
  VideoEnding ending = VideoEnding::Watch;  ///< Ad.
  bool flag = false;   ///< Focus: has focus. ExpectShown: shown.
  float x = 0;         ///< Tap: window pixels. Resize: the width and height. [Limit: Resize >= 1]
                       ///< Slide: the fraction of the slider's width in x. [Limit: 0 … 1]
  float y = 0;
  double seconds = 0;  ///< Wait: game seconds [Limit: >= 0]. Clock: wall seconds. Both finite.
  int line = 0;        ///< 1-based line of the script.
};

/// A script line that is not a command, with its line number in the message.
struct AutoTestScriptError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Reads a whole script. Throws AutoTestScriptError on the first bad line.
std::vector<AutoTestCommand> ParseAutoTestScript(std::istream& script);

/// Reads the script file at `path`. Throws AutoTestScriptError when it cannot be read or has a
/// bad line, the path at the front of the message.
std::vector<AutoTestCommand> ReadAutoTestScript(const std::string& path);

/// How a script spells the verb ("expect-shown"; SetPref is "pref", Set "set").
const char* VerbName(AutoTestVerb verb);

/// "\n" for a line break and "\\" for a backslash: how printed values stay on one line.
std::string EscapeLineBreaks(const std::string& text);

}  // namespace omnibus
