#pragma once
// A running world with the persistence and economy singletons and a new game in place.

#include "platform/core/World.h"
#include "state/economy/GameHandler.h"
#include "state/persistence/PersistData.h"
#include "platform/events/Subscription.h"
#include "state/tuning/DefaultGameData.h"

namespace omnibus::testing {

struct LiveGame {
  World world;
  PersistData& persist = world.CreateGameObject("PersistData").AddComponent<PersistData>();
  GameHandler& economy = world.CreateGameObject("GameHandler").AddComponent<GameHandler>();
  NewGameDataModel& data = persist.GameData;

  LiveGame() { data = CreateDefaultGameData(); }
  NewCityModel& city(int index = 0) { return data.Cities.at(static_cast<std::size_t>(index)); }
};

}  // namespace omnibus::testing
