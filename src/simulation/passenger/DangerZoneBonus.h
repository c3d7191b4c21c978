#pragma once
// The bonus for tapping an agent out of a danger zone: what one bus cycle of the city would earn
// at the current upgrades, paid once the city has a gas tank.

#include "state/model/NewCityModel.h"

namespace omnibus {

struct DangerZoneBonus {
  /// Money: ticket × (passenger rate / 60) × min(station, bus capacity) / (100 / bus speed).
  static double Amount(const NewCityModel& city);
  /// The bonus is only paid while at least one of the two gas tanks is unlocked.
  static bool Available(const NewCityModel& city);
  /// Pays Amount (counting toward the level bar) and shows "Safety first!" with the sum.
  static void Pay(const NewCityModel& city);
  /// The tap rule passengers and pedestrians share: while the agent is in the zone and the
  /// bonus is available, pays it and takes the agent out of the zone; otherwise changes nothing.
  static void PayIfInZone(bool& isInDangerZone, const NewCityModel& city);
};

}  // namespace omnibus
