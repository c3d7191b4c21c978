/*
 * Turns a bus line's levels into prices and effects. Prices, ticket profit and speed grow
 * geometrically with the level, while seats grow by one per level before the station's grade
 * scales them. Current and next values share a helper and differ only in the level passed. Ticket
 * profit and capacity also read the live tree, so they shift with the boost and the played city.
 */
#include "state/model/NewBusModel.h"

#include "state/model/Rounding.h"
#include "state/persistence/PersistData.h"

#include <cmath>
#include <cstdint>

namespace omnibus {
namespace {

constexpr float kMaxBusSpeed = 15.0f;
constexpr int kMaxBusCapacity = 500;

// With base 3 and factor 2, level 2 gives 12, while level 3 gives 24 and is cut to 15.
float SpeedOnLevel(const BusParameters& p, double level) {
  return MinCap(p.SpeedBaseVal * static_cast<float>(std::pow(p.SpeedValIncrease, level)), kMaxBusSpeed);
}

// Level 0 pays the plain base. Base 2 with increase 1.5 at level 2 gives 4.5, or 9 while the boost
// runs.
double ProfitOnLevel(const NewBusModel& bus, double level) {
  const int boost = PersistData::LiveGameData().Boosts.ProfitBoostMultiplier();
  return bus.Parameters.TicketBaseProfit * std::pow(bus.Parameters.TicketProfitIncrease, level) * double(boost) *
         double(bus.ProfitMultiplier);
}

// Levels arrive in 64 bits so that the highest int level plus one cannot overflow. Base 20 at
// level 10 with a grade 3 station is 30 times 1.1025, floored to 33.
int CapacityOnLevel(const BusParameters& p, std::int64_t level, const NewStationModel& station) {
  const float multiplier = station.CapacityMultiplier();
  const float seats = static_cast<float>(static_cast<std::int64_t>(p.CapacityBaseVal) + level);
  return MinCap(FloorToInt(multiplier * seats), kMaxBusCapacity);
}

const NewStationModel& PlayedStation() { return PersistData::LiveGameData().ActiveCity().Station; }

}  // namespace

double NewBusModel::TicketNextCost() const {
  return Parameters.TicketBaseCost * std::pow(Parameters.TicketCostIncrease, double(TicketLevel) + 1.0);
}

double NewBusModel::TicketProfitOnLevel(int level) const { return ProfitOnLevel(*this, double(level)); }

double NewBusModel::TicketCurrentProfit() const { return ProfitOnLevel(*this, double(TicketLevel)); }

double NewBusModel::TicketNextProfit() const { return ProfitOnLevel(*this, double(TicketLevel) + 1.0); }

double NewBusModel::SpeedNextCost() const {
  return Parameters.SpeedBaseCost * std::pow(Parameters.SpeedCostIncrease, double(SpeedLevel) + 1.0);
}

float NewBusModel::SpeedCurrentVal() const { return SpeedOnLevel(Parameters, double(SpeedLevel)); }

float NewBusModel::SpeedNextVal() const { return SpeedOnLevel(Parameters, double(SpeedLevel) + 1.0); }

double NewBusModel::CapacityNextCost() const {
  // At level 1 the exponent is 0, so the price is exactly CapacityBaseCost; ticket and speed
  // prices use the level plus 1.
  return Parameters.CapacityBaseCost * std::pow(Parameters.CapacityCostIncrease, double(CapacityLevel) - 1.0);
}

// The bus takes the grade of the station being played, not of its own city.
int NewBusModel::CapacityCurrentVal() const { return CapacityCurrentValAt(PlayedStation()); }

int NewBusModel::CapacityNextVal() const {
  return CapacityOnLevel(Parameters, std::int64_t(CapacityLevel) + 1, PlayedStation());
}

int NewBusModel::CapacityCurrentValAt(const NewStationModel& station) const {
  return CapacityOnLevel(Parameters, CapacityLevel, station);
}

}  // namespace omnibus
