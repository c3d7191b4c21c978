/*
 * Derives the passenger rate, walking speed and upgrade prices from two levels, afresh on each
 * call and from this record alone. Prices and walking speed grow geometrically, the rate by a
 * fixed power of its level.
 */
#include "state/model/NewPeopleModel.h"

#include "state/model/Rounding.h"

#include <cmath>

namespace omnibus {
namespace {

constexpr float kMaxDensity = 2000.0f;
constexpr float kMaxWalkingSpeed = 6.0f;

// Level 0 gives no passengers and level 1 the base rate; level 10 gives about 4.14 times the base.
// The cap comes after DensityMultiplier, so a multiplier cannot lift the rate past it.
float DensityOnLevel(const NewPeopleModel& people, double level) {
  const float base = people.Parameters.DensityBaseVal *
                     static_cast<float>(std::pow(level, NewPeopleModel::kDensityExponent));
  return MinCap(people.DensityMultiplier * base, kMaxDensity);
}

float SpeedOnLevel(const PeopleParameters& p, double level) {
  return MinCap(p.SpeedBaseVal * static_cast<float>(std::pow(p.SpeedValIncrease, level)), kMaxWalkingSpeed);
}

}  // namespace

double NewPeopleModel::DensityNextCost() const {
  return Parameters.DensityBaseCost * std::pow(Parameters.DensityCostIncrease, double(DensityLevel) + 1.0);
}

float NewPeopleModel::DensityCurrentVal() const { return DensityOnLevel(*this, double(DensityLevel)); }

float NewPeopleModel::DensityNextVal() const { return DensityOnLevel(*this, double(DensityLevel) + 1.0); }

double NewPeopleModel::SpeedNextCost() const {
  return Parameters.SpeedBaseCost * std::pow(Parameters.SpeedCostIncrease, double(SpeedLevel) + 1.0);
}

float NewPeopleModel::SpeedCurrentVal() const { return SpeedOnLevel(Parameters, double(SpeedLevel)); }

float NewPeopleModel::SpeedNextVal() const { return SpeedOnLevel(Parameters, double(SpeedLevel) + 1.0); }

}  // namespace omnibus
