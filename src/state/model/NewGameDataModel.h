#pragma once

#include "platform/clock/DateTime.h"
#include "state/model/BoostModel.h"
#include "state/model/GameSettingModel.h"
#include "state/model/NewCityModel.h"
#include "state/model/PlayerModel.h"

#include <string>
#include <vector>

namespace omnibus {

/// The root of all lasting game state. Plain data: a default-constructed tree has no cities and
/// every number at 0; the tuning table fills it (DefaultGameData.h).
struct NewGameDataModel {
  std::string WorldName;         ///< Label of the data set; not saved.
  int ActiveCityIndex = 0;       ///< Index into Cities of the city being played. [Limit: valid index]
  PlayerModel Player;
  double CurrentBalance = 0;     ///< Money as last copied from the economy core; the live balance is GameHandler's.
  int CurrentGemBalance = 0;     ///< Gems as loaded; the live count is GameHandler's.
  DateTime TimeStamp;            ///< When the state was last saved (creation time in new data).
  GameSettingModel GameSettings;
  std::vector<NewCityModel> Cities;  ///< Index = city id.
  BoostModel Boosts;

  /// Cities[ActiveCityIndex]; throws std::logic_error when the index is not a valid one.
  NewCityModel& ActiveCity();
  const NewCityModel& ActiveCity() const;
};

}  // namespace omnibus
