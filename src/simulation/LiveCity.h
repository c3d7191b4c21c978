#pragma once
// The city being played and the economy core, as every simulation step reaches them: read fresh
// from the live singletons, so an upgrade acts on the very next read.

#include "state/economy/GameHandler.h"
#include "state/model/NewCityModel.h"
#include "state/persistence/PersistData.h"

#include <stdexcept>

namespace omnibus {

/// Throws std::logic_error when no persistence singleton is live or the active city index is
/// outside the city list.
inline NewCityModel& LiveCity() { return PersistData::LiveGameData().ActiveCity(); }

/// Throws std::logic_error when no economy core is registered: money would be lost silently.
inline GameHandler& LiveEconomy() {
  if (GameHandler::instance == nullptr) {
    throw std::logic_error("no economy core (GameHandler) is registered; add one to the scene");
  }
  return *GameHandler::instance;
}

}  // namespace omnibus
