#pragma once
// The game's start and end as a player meets them, shared by the window and the headless
// runner: a start is the start-up scene of the game's build list (which opens the city the save
// names), an end is the quit step (which saves) followed by the scene's teardown.

#include <memory>

namespace omnibus {

class World;

/// A new World on the game's build list with its start-up scene loaded; `city` >= 0 makes the
/// loading screen open that city instead of the save's. Needs that no other World exists.
std::unique_ptr<World> StartGame(int city = -1);

/// Runs the quit step and tears the scene down; `world` is empty afterwards.
void LeaveGame(std::unique_ptr<World>& world);

}  // namespace omnibus
