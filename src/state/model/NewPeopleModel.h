#pragma once

namespace omnibus {

/// Tuning of a city's passenger flow.
struct PeopleParameters {
  float DensityBaseVal = 0;         ///< Passengers per minute at level 1.
  double DensityBaseCost = 0;
  double DensityCostIncrease = 0;
  double DensityValIncrease = 0;    ///< Carried in the tuning; the rate grows by a fixed power instead.
  float SpeedBaseVal = 0;           ///< Walking speed before the level factor.
  double SpeedBaseCost = 0;
  double SpeedCostIncrease = 0;
  double SpeedValIncrease = 0;
};

/// A city's passenger flow: the attraction (passenger rate) and walking-speed lines.
struct NewPeopleModel {
  /// The passenger rate grows with the attraction level to this power (50/81).
  static constexpr double kDensityExponent = 0.6172839506172839;

  PeopleParameters Parameters;
  float DensityMultiplier = 0;  ///< Multiplies the passenger rate; 1 in new data.
  int DensityLevel = 0;         ///< The attraction level.
  int SpeedLevel = 0;           ///< The walking-speed level.

  double DensityNextCost() const;
  float DensityCurrentVal() const;  ///< Passengers per minute. [Limit: <= 2000]
  float DensityNextVal() const;
  double SpeedNextCost() const;
  float SpeedCurrentVal() const;  ///< Walking speed. [Limit: <= 6]
  float SpeedNextVal() const;
};

}  // namespace omnibus
