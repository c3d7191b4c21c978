#pragma once
// The state tree of the earlier release, kept only to read its save file once and convert it.
// Player, settings, boosts, buildings and the three parameter records are the current ones.

#include "platform/clock/DateTime.h"
#include "state/model/BoostModel.h"
#include "state/model/BuildingModel.h"
#include "state/model/GameSettingModel.h"
#include "state/model/NewBusModel.h"
#include "state/model/NewPeopleModel.h"
#include "state/model/NewStationModel.h"
#include "state/model/PlayerModel.h"

#include <string>
#include <vector>

namespace omnibus {

/// Legacy bus line: no ticket multiplier.
struct BusModel {
  BusParameters Parameters;
  int TicketLevel = 0;
  int SpeedLevel = 0;
  int CapacityLevel = 0;
};

/// Legacy station.
struct StationModel {
  StationParameters Parameters;
  int StationBuildingType = 0;                ///< Grade; 0 or less in some old files.
  std::vector<double> StationBuildingTypeCosts;  ///< As many as the file holds.
  int CurrentPeopleCountInStation = 0;
  int CurrentPeopleWaitingInLine = 0;
  int StationCapacityLevel = 0;
  int QueueCapacityLevel = 0;
};

/// Legacy passenger flow: no density multiplier.
struct PeopleModel {
  PeopleParameters Parameters;
  int DensityLevel = 0;
  int SpeedLevel = 0;
};

/// Legacy city: only three of today's buildings.
struct CityModel {
  int Id = 0;
  std::string Name;
  bool IsUnlocked = false;
  double UnlockCost = 0;
  BusModel Bus;
  PeopleModel People;
  StationModel Station;
  BuildingModel GasTank1;
  BuildingModel GasTank2;
  BuildingModel Bank;
};

/// Legacy root: no gem balance.
struct GameDataModel {
  std::string WorldName;
  int ActiveCityIndex = 0;
  PlayerModel Player;
  double CurrentBalance = 0;
  DateTime TimeStamp;  ///< Local time of the last save.
  GameSettingModel GameSettings;
  std::vector<CityModel> Cities;  ///< [Limit: at most kMaxLegacyCities]
  BoostModel Boosts;

  /// A legacy file with more cities than the default data cannot be converted.
  static constexpr std::size_t kMaxLegacyCities = 9;
};

}  // namespace omnibus
