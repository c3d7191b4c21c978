#pragma once
// The game's build list: the start-up scene at index 0 and city i at index i + 1.

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <vector>

namespace omnibus {

/// The loading screen: the splash and the loader that opens the city named by the save.
void BuildStartupScene(World& world);

/// Index 0 the start-up scene, then the nine cities in the order of the city table.
std::vector<SceneDefinition> GameBuildList();

/// Makes GameBuildList the current World's build list.
void UseGameBuildList();

}  // namespace omnibus
