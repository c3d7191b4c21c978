#pragma once

#include "state/model/NewGameDataModel.h"

namespace omnibus {

/// A complete new game built from the tuning table: nine cities with their prices and
/// parameters, buildings, boosts, settings and the player. A new tree on every call.
/// Reads the preference "Language" once per city: "zh" gives the Chinese city names, anything
/// else the English ones. TimeStamp is the local time now.
NewGameDataModel CreateDefaultGameData();

/// Money a new game (and every move to another city) starts with.
inline constexpr double kStartingBalance = 500;

}  // namespace omnibus
