#pragma once
// The upgrade lines bought level by level, and what pricing them ahead needs: each line's next
// price, its cap and a raise of its level, all from the formulas of the city's records.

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

}  // namespace omnibus
