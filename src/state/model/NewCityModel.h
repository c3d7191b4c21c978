#pragma once

#include "state/model/BuildingModel.h"
#include "state/model/NewBusModel.h"
#include "state/model/NewPeopleModel.h"
#include "state/model/NewStationModel.h"

#include <string>

namespace omnibus {

/// One city: bought with money, played from a fresh start.
struct NewCityModel {
  int Id = 0;          ///< 0-based city number, equal to its index in the city list.
  std::string Name;    ///< In the language chosen when the tree was built.
  bool IsUnlocked = false;
  double UnlockCost = 0;
  NewBusModel Bus;
  NewPeopleModel People;
  NewStationModel Station;
  BuildingModel GasTank1;
  BuildingModel GasTank2;
  BuildingModel Bank;
  BuildingModel FoodStall;
  BuildingModel Billboard;
  BuildingModel Trees;
  BuildingModel Decorations;
};

}  // namespace omnibus
