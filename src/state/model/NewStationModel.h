#pragma once

#include <array>

namespace omnibus {

/// Tuning of a city's station.
struct StationParameters {
  int StationCapacityBaseVal = 0;
  double StationCapacityBaseCost = 0;
  double StationCapacityCostIncrease = 0;
  int QueueCapacityBaseVal = 0;
  double QueueCapacityBaseCost = 0;
  double QueueCapacityCostIncrease = 0;
};

/// A city's station: its building grade, how many passengers it holds and how many may stand in
/// line in front of it.
struct NewStationModel {
  static constexpr int kGradeCount = 6;

  StationParameters Parameters;
  int StationBuildingType = 0;  ///< The station building's grade. [Limit: 1 ... 6]
  /// Element k is the price of going from grade k + 1 to grade k + 2.
  std::array<double, kGradeCount - 1> StationBuildingTypeCosts{};
  int CurrentPeopleCountInStation = 0;  ///< Kept by the station simulation; not saved.
  int CurrentPeopleWaitingInLine = 0;   ///< Kept by the station simulation; not saved.
  int StationCapacityLevel = 0;
  int QueueCapacityLevel = 0;

  /// 1.05 per grade above 1, in single precision; scales the station's capacity and, for the
  /// city being played, the bus capacity.
  float CapacityMultiplier() const;
  double StationCapacityNextCost() const;
  int StationCapacityCurrentVal() const;  ///< Passengers. [Limit: <= 500]
  int StationCapacityNextVal() const;
  double QueueCapacityNextCost() const;
  int QueueCapacityCurrentVal() const;  ///< Places in line. [Limit: <= 100]
  int QueueCapacityNextVal() const;
};

}  // namespace omnibus
