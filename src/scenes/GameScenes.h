#pragma once
// The game's build list: the start-up scene at index 0 and city i at index i + 1.

#include "platform/core/World.h"
#include "platform/scene/SceneManager.h"

#include <vector>

namespace omnibus {

/// The loading screen: the splash and the loader that opens the city named by the save.
void BuildStartupScene(World& world);

/// The advert flow with its configuration: the ad units the game shows videos from and the keys
/// of the mediation in front of them. Part of every start-up scene: the one of the first start
/// stays for the whole run and a later one removes itself.
void BuildAdHandler(World& world);

/// Index 0 the start-up scene, then the nine cities in the order of the city table.
std::vector<SceneDefinition> GameBuildList();

/// Makes GameBuildList the current World's build list.
void UseGameBuildList();

}  // namespace omnibus
