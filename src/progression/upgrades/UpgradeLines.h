#pragma once
// The upgrade lines bought level by level, and what pricing them ahead needs: each line's next
// price, its cap and a raise of its level, all from the formulas of the city's records; and what
// each building does to the record.

#include "state/model/NewCityModel.h"
#include "state/model/Rounding.h"

#include <cstdint>

namespace omnibus {

enum class UpgradeLine : std::int32_t {
  StationCapacity,
  QueueCapacity,
  BusTicket,
  BusSpeed,
  BusCapacity,
  PeopleDensity,  ///< The attraction.
  PeopleSpeed,    ///< The walking speed.
};

/// The price of the line's next level in `city`. Money.
double NextLevelCost(UpgradeLine line, const NewCityModel& city);
/// The line is at its cap: its current and its next level give the same value. The ticket line
/// never is. The values read the live game data (the boost, the played city's station grade).
bool IsAtCap(UpgradeLine line, const NewCityModel& city);
/// One level more, held at the largest int (a save can hold any level).
inline void RaiseOne(int& level) { level = SaturatingAdd(level, 1); }

/// One level more for the line in `city`; used on copies of a record to price levels ahead.
void RaiseLevel(UpgradeLine line, NewCityModel& city);

/// What the building line builds, one at a time.
enum class CityBuilding : std::int32_t {
  NextStation,  ///< The next station grade.
  GasTank1,
  GasTank2,
  Bank,
  FoodStall,
  Billboard,
  Trees,
  Decorations,
};

/// Builds it in `city`'s record, with what it does to the record: the billboard brings 10 % more
/// passengers, the trees 10 % and the decorations 20 % more ticket profit. The grade is held at
/// the largest int. Used by the upgrade actions and on copies of a record to value a building.
void RecordBuilding(CityBuilding building, NewCityModel& city);

}  // namespace omnibus
