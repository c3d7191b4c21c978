#pragma once
// A running world with the persistence and economy singletons and a new game in place.

#include "platform/TempFolder.h"
#include "platform/core/World.h"
#include "platform/storage/DataFolder.h"
#include "state/economy/GameHandler.h"
#include "state/persistence/PersistData.h"
#include "platform/events/Subscription.h"
#include "state/tuning/DefaultGameData.h"

namespace omnibus::testing {

/// Points the data folder at a fresh folder while it lives, so the game's loads and saves never
/// reach the user's files.
struct TestDataFolder {
  test::TempFolder folder;
  TestDataFolder() { DataFolder::SetOverride(folder.Path()); }
  ~TestDataFolder() { DataFolder::SetOverride({}); }
};

struct LiveGame {
  TestDataFolder dataFolder;
  World world;
  GameHandler& economy = world.CreateGameObject("GameHandler").AddComponent<GameHandler>();
  PersistData& persist = world.CreateGameObject("PersistData").AddComponent<PersistData>();
  NewGameDataModel& data = persist.GameData;

  LiveGame() { data = CreateDefaultGameData(); }
  NewCityModel& city(int index = 0) { return data.Cities.at(static_cast<std::size_t>(index)); }
};

}  // namespace omnibus::testing
