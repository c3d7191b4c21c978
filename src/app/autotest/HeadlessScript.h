#pragma once
// A test script played without a window: the game starts as the window starts it (the data
// folder taken, the start-up scene, the city the save names), then frames of 1/60 s of real
// time run back to back, as fast as the machine allows, with the same scenes and widgets and
// nothing drawn. The screen the UI lays out on is the window's first size, 540 x 960.
//
// The wall clock stands still at the moment the run began, so nothing but `clock` moves it: the
// time away that a `focus` or a `restart` settles is the script's own, the same on every run.
// `key F11` does nothing (it is the window's full-screen key); `resize` changes the screen size;
// `screenshot` fails the run.

#include "app/autotest/AutoTestScript.h"

#include <cstdint>
#include <iosfwd>
#include <vector>

namespace omnibus {

struct HeadlessScriptOptions {
  int city = -1;           ///< The city the loading screen opens and makes active; -1 for the save's. [Limit: -1 to 8]
  std::uint32_t seed = 1;  ///< Seed of the shared random generator.
};

/// Plays `script` to its end, a quit or a failure, then leaves the game as quitting does. What
/// the script prints goes to `out`; a failure, and the closing figure of game seconds played per
/// wall second, to `err`. Returns 0 when every command passed, 1 after a failed one. Throws
/// DataFolderBusy when another game plays on the data folder.
int RunHeadlessScript(std::vector<AutoTestCommand> script, const HeadlessScriptOptions& options, std::ostream& out,
                      std::ostream& err);

}  // namespace omnibus
