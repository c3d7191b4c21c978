/*
 * Derives the station's capacities and prices from its levels and building grade. Both capacities
 * gain one place per level, but only the station's own is scaled by grade; the queue is not.
 */
#include "state/model/NewStationModel.h"

#include "state/model/Rounding.h"

#include <cmath>
#include <cstdint>

namespace omnibus {
namespace {

constexpr float kGradeFactor = 1.05f;
constexpr int kMaxStationCapacity = 500;
constexpr int kMaxQueueCapacity = 100;

// The cap applies after scaling and flooring: 30 places at grade 2 make 31.5, so 31.
int StationCapacityOnLevel(const NewStationModel& station, std::int64_t level) {
  const float places = static_cast<float>(level + station.Parameters.StationCapacityBaseVal);
  return MinCap(FloorToInt(station.CapacityMultiplier() * places), kMaxStationCapacity);
}

int QueueCapacityOnLevel(const NewStationModel& station, std::int64_t level) {
  // The 64-bit sum is capped before narrowing, so a huge level yields 100 instead of overflowing.
  return ClampToInt(double(MinCap<std::int64_t>(level + station.Parameters.QueueCapacityBaseVal, kMaxQueueCapacity)));
}

}  // namespace

// Grade 1 gives exactly 1 and grade 6 about 1.276.
float NewStationModel::CapacityMultiplier() const {
  // A single-precision power: the float factor widened, raised, and narrowed back.
  return static_cast<float>(std::pow(double(kGradeFactor), double(StationBuildingType) - 1.0));
}

// At level 1 the price is the base cost, whereas the queue's price there already carries its
// increase squared.
double NewStationModel::StationCapacityNextCost() const {
  return Parameters.StationCapacityBaseCost *
         std::pow(Parameters.StationCapacityCostIncrease, double(StationCapacityLevel) - 1.0);
}

int NewStationModel::StationCapacityCurrentVal() const { return StationCapacityOnLevel(*this, StationCapacityLevel); }

int NewStationModel::StationCapacityNextVal() const {
  return StationCapacityOnLevel(*this, std::int64_t(StationCapacityLevel) + 1);
}

double NewStationModel::QueueCapacityNextCost() const {
  return Parameters.QueueCapacityBaseCost *
         std::pow(Parameters.QueueCapacityCostIncrease, double(QueueCapacityLevel) + 1.0);
}

int NewStationModel::QueueCapacityCurrentVal() const { return QueueCapacityOnLevel(*this, QueueCapacityLevel); }

int NewStationModel::QueueCapacityNextVal() const {
  return QueueCapacityOnLevel(*this, std::int64_t(QueueCapacityLevel) + 1);
}

}  // namespace omnibus
