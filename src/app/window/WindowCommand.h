#pragma once
// The omnibus executable without a subcommand plays the game in a window; these are its options.
// The edition applies to every command (it decides the language of every text).

#include "app/window/GameWindow.h"

#include <CLI/CLI.hpp>

namespace omnibus {

struct GameOptions {
  WindowOptions window;
  std::string edition = "global";  ///< "global" (English) or "orvale" (Chinese).
};

void AddGameOptions(CLI::App& app, GameOptions& options);

/// Sets the edition the game runs as (before any scene is built).
void ApplyEdition(const GameOptions& options);

/// Plays in the window; with no display, says so and returns kExitNoDisplay.
int PlayInWindow(const GameOptions& options);

}  // namespace omnibus
