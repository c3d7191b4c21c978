#pragma once
// The earlier release's state tree carried over into today's.

#include "state/legacy/GameDataModel.h"
#include "state/model/NewGameDataModel.h"

namespace omnibus {

/// `defaults` (a new game) with the legacy values written over it: the active city, balance and
/// time stamp; per city the unlock flag, station grade, station people count and capacity level,
/// the three legacy buildings, the bus levels and the attraction level; the profit boost; the
/// whole settings record; the player's level, progress and tutorial flag. Everything else keeps
/// the new game's value. Throws std::invalid_argument when the legacy tree has more cities than
/// `defaults`.
NewGameDataModel ConvertOldVersionDataToNew(const GameDataModel& oldData, NewGameDataModel defaults);

}  // namespace omnibus
