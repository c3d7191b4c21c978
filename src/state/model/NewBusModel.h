#pragma once

namespace omnibus {

struct NewStationModel;

/// Tuning of a city's bus line; costs are money, values are per level.
struct BusParameters {
  double TicketBaseCost = 0;
  double TicketBaseProfit = 0;      ///< Money one passenger pays at level 0, before multipliers.
  double TicketCostIncrease = 0;
  double TicketProfitIncrease = 0;
  double SpeedBaseCost = 0;
  float SpeedBaseVal = 0;           ///< Bus speed before the level factor.
  double SpeedCostIncrease = 0;
  double SpeedValIncrease = 0;
  double CapacityBaseCost = 0;
  int CapacityBaseVal = 0;          ///< Seats before the level is added.
  double CapacityCostIncrease = 0;
};

/// A city's bus line: ticket price, bus speed and bus capacity, each bought level by level.
/// Every derived value is recomputed on each call. The ticket values read the game-wide boost and
/// the capacity values read the station of the city being played, both through
/// PersistData::instance, so they need the live game-state tree in place.
struct NewBusModel {
  BusParameters Parameters;
  float ProfitMultiplier = 0;  ///< Multiplies the ticket profit; 1 in new data.
  int TicketLevel = 0;         ///< [Limit: >= 1 in a game built from the tuning]
  int SpeedLevel = 0;
  int CapacityLevel = 0;

  double TicketNextCost() const;
  /// Ticket profit at any level, 0 and unbought levels included, with the profit boost and
  /// ProfitMultiplier applied.
  double TicketProfitOnLevel(int level) const;
  double TicketCurrentProfit() const;
  double TicketNextProfit() const;

  double SpeedNextCost() const;
  float SpeedCurrentVal() const;  ///< [Limit: <= 15]
  float SpeedNextVal() const;

  double CapacityNextCost() const;
  int CapacityCurrentVal() const;  ///< Seats, scaled by the active city's station grade. [Limit: <= 500]
  int CapacityNextVal() const;
  /// Seats scaled by `station`'s grade instead of the played city's. [Limit: <= 500]
  int CapacityCurrentValAt(const NewStationModel& station) const;
};

}  // namespace omnibus
