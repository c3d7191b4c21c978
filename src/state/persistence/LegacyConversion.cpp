/*
 * Copies the legacy values one by one into a new-game tree passed by value, so the old tree is
 * only read and a field with no line here keeps its new-game value.
 */
#include "state/persistence/LegacyConversion.h"

#include <stdexcept>
#include <string>

namespace omnibus {

NewGameDataModel ConvertOldVersionDataToNew(const GameDataModel& oldData, NewGameDataModel converted) {
  // Cities pair up by position, so this check keeps converted.Cities[i] in range for the loop
  // below; an equal or smaller count passes.
  if (oldData.Cities.size() > converted.Cities.size()) {
    throw std::invalid_argument("the legacy save has " + std::to_string(oldData.Cities.size()) +
                                " cities; this version has " +
                                std::to_string(converted.Cities.size()));
  }
  converted.ActiveCityIndex = oldData.ActiveCityIndex;
  converted.CurrentBalance = oldData.CurrentBalance;
  converted.TimeStamp = oldData.TimeStamp;
  // With 3 legacy cities and 5 in the new game, indexes 0 to 2 are written over while 3 and 4 stay
  // as the new game made them.
  for (std::size_t i = 0; i < oldData.Cities.size(); ++i) {
    const CityModel& old = oldData.Cities[i];
    NewCityModel& city = converted.Cities[i];
    city.IsUnlocked = old.IsUnlocked;
    city.Station.StationBuildingType = old.Station.StationBuildingType;
    city.Station.CurrentPeopleCountInStation = old.Station.CurrentPeopleCountInStation;
    city.Station.StationCapacityLevel = old.Station.StationCapacityLevel;
    city.GasTank1.IsUnlocked = old.GasTank1.IsUnlocked;
    city.GasTank2.IsUnlocked = old.GasTank2.IsUnlocked;
    city.Bank.IsUnlocked = old.Bank.IsUnlocked;
    city.Bus.CapacityLevel = old.Bus.CapacityLevel;
    city.Bus.SpeedLevel = old.Bus.SpeedLevel;
    city.Bus.TicketLevel = old.Bus.TicketLevel;
    city.People.DensityLevel = old.People.DensityLevel;
  }
  converted.Boosts.ProfitBoostDuration = oldData.Boosts.ProfitBoostDuration;
  converted.GameSettings = oldData.GameSettings;
  converted.Player.Level = oldData.Player.Level;
  converted.Player.CurrentProgress = oldData.Player.CurrentProgress;
  converted.Player.IsTutorialCompleted = oldData.Player.IsTutorialCompleted;
  return converted;
}

}  // namespace omnibus
