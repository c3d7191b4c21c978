#pragma once
// The omnibus executable without a subcommand plays the game in a window; these are its options.
// The edition (it decides the language of every text) and the advert provider's behaviour
// apply to every command.

#include "app/window/GameWindow.h"

#include <CLI/CLI.hpp>

namespace omnibus {

struct GameOptions {
  WindowOptions window;
  std::string edition = "global";  ///< "global" (English) or "orvale" (Chinese).
  std::string ads;                 ///< The --ads settings (AdsOption.h); empty for none.
};

void AddGameOptions(CLI::App& app, GameOptions& options);

/// Sets the edition the game runs as and the advert settings of this run (before any scene is
/// built). Throws UsageError for bad advert settings.
void ApplyGameOptions(const GameOptions& options);

/// Plays in the window; with no display, says so and returns kExitNoDisplay.
int PlayInWindow(const GameOptions& options);

}  // namespace omnibus
