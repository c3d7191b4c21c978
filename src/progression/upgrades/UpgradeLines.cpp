/*
 * Maps each upgrade line to the matching price, values and level field of a city record, and each
 * building to its effect on the record. The functions work on whichever record they are given, so
 * the same code serves the live city and the copies that price levels ahead. Planning alternates
 * the first three: check the cap, read the next price, raise the level.
 */
#include "progression/upgrades/UpgradeLines.h"

namespace omnibus {

double NextLevelCost(UpgradeLine line, const NewCityModel& city) {
  switch (line) {
    case UpgradeLine::StationCapacity: return city.Station.StationCapacityNextCost();
    case UpgradeLine::QueueCapacity: return city.Station.QueueCapacityNextCost();
    case UpgradeLine::BusTicket: return city.Bus.TicketNextCost();
    case UpgradeLine::BusSpeed: return city.Bus.SpeedNextCost();
    case UpgradeLine::BusCapacity: return city.Bus.CapacityNextCost();
    case UpgradeLine::PeopleDensity: return city.People.DensityNextCost();
    case UpgradeLine::PeopleSpeed: return city.People.SpeedNextCost();
  }
  // Reached only by a value outside the enum. The price of 0 buys nothing in a plan of several
  // levels, because IsAtCap answers true for the same value and ends the loop first.
  return 0;
}

// Compares values, not levels: a line whose next level would still give 50 when it has 50 now is
// capped, whatever its level number.
bool IsAtCap(UpgradeLine line, const NewCityModel& city) {
  switch (line) {
    case UpgradeLine::StationCapacity:
      return city.Station.StationCapacityCurrentVal() == city.Station.StationCapacityNextVal();
    case UpgradeLine::QueueCapacity:
      return city.Station.QueueCapacityCurrentVal() == city.Station.QueueCapacityNextVal();
    case UpgradeLine::BusTicket: return city.Bus.TicketCurrentProfit() == city.Bus.TicketNextProfit();
    case UpgradeLine::BusSpeed: return city.Bus.SpeedCurrentVal() == city.Bus.SpeedNextVal();
    case UpgradeLine::BusCapacity: return city.Bus.CapacityCurrentVal() == city.Bus.CapacityNextVal();
    case UpgradeLine::PeopleDensity: return city.People.DensityCurrentVal() == city.People.DensityNextVal();
    case UpgradeLine::PeopleSpeed: return city.People.SpeedCurrentVal() == city.People.SpeedNextVal();
  }
  return true;
}

void RaiseLevel(UpgradeLine line, NewCityModel& city) {
  switch (line) {
    case UpgradeLine::StationCapacity: RaiseOne(city.Station.StationCapacityLevel); break;
    case UpgradeLine::QueueCapacity: RaiseOne(city.Station.QueueCapacityLevel); break;
    case UpgradeLine::BusTicket: RaiseOne(city.Bus.TicketLevel); break;
    case UpgradeLine::BusSpeed: RaiseOne(city.Bus.SpeedLevel); break;
    case UpgradeLine::BusCapacity: RaiseOne(city.Bus.CapacityLevel); break;
    case UpgradeLine::PeopleDensity: RaiseOne(city.People.DensityLevel); break;
    case UpgradeLine::PeopleSpeed: RaiseOne(city.People.SpeedLevel); break;
  }
}

// The flags can be set again without effect, but the multipliers compound on every call, so each
// building must be recorded once. From a ticket multiplier of 1, trees and then decorations give
// about 1.1 x 1.2 = 1.32.
void RecordBuilding(CityBuilding building, NewCityModel& city) {
  switch (building) {
    case CityBuilding::NextStation: RaiseOne(city.Station.StationBuildingType); break;
    case CityBuilding::GasTank1: city.GasTank1.IsUnlocked = true; break;
    case CityBuilding::GasTank2: city.GasTank2.IsUnlocked = true; break;
    case CityBuilding::Bank: city.Bank.IsUnlocked = true; break;
    case CityBuilding::FoodStall: city.FoodStall.IsUnlocked = true; break;
    case CityBuilding::Billboard:
      city.Billboard.IsUnlocked = true;
      city.People.DensityMultiplier *= 1.1f;
      break;
    case CityBuilding::Trees:
      city.Trees.IsUnlocked = true;
      city.Bus.ProfitMultiplier *= 1.1f;
      break;
    case CityBuilding::Decorations:
      city.Decorations.IsUnlocked = true;
      city.Bus.ProfitMultiplier *= 1.2f;
      break;
  }
}

}  // namespace omnibus
