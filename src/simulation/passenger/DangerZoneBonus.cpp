/*
 * Turns the city's current upgrade values into a payout. PayIfInZone checks the zone flag and
 * Available, lets Pay credit the balance and show the same sum, then clears the flag so that
 * further taps pay nothing until it is set again.
 */
#include "simulation/passenger/DangerZoneBonus.h"

#include "simulation/hooks/SimulationHooks.h"
#include "simulation/LiveCity.h"
#include "state/money/MoneyFormat.h"

#include <algorithm>
#include <string>

namespace omnibus {

double DangerZoneBonus::Amount(const NewCityModel& city) {
  const float perSecond = city.People.DensityCurrentVal() / 60.0f;
  const float cycle = 100.0f / city.Bus.SpeedCurrentVal();
  const int carried = std::min(city.Station.StationCapacityCurrentVal(), city.Bus.CapacityCurrentVal());
  // Example: ticket 2, density 60, speed 50 and 10 carried give a rate of 1, a cycle of 2 and a
  // bonus of 10.
  return city.Bus.TicketCurrentProfit() * static_cast<double>(perSecond) * carried /
         static_cast<double>(cycle);
}

bool DangerZoneBonus::Available(const NewCityModel& city) {
  return city.GasTank1.IsUnlocked || city.GasTank2.IsUnlocked;
}

void DangerZoneBonus::Pay(const NewCityModel& city) {
  const double amount = Amount(city);
  LiveEconomy().AddToBalance(amount, true);
  if (SimulationHooks::dangerZonePopUp != nullptr) {
    SimulationHooks::dangerZonePopUp->ShowDangerZonePopUp("Safety first!\n" + MoneyFormat::Default(amount));
  }
}

void DangerZoneBonus::PayIfInZone(bool& isInDangerZone, const NewCityModel& city) {
  if (!isInDangerZone || !Available(city)) return;
  Pay(city);
  isInDangerZone = false;
}

}  // namespace omnibus
