/*
 * Picks one of three bodies by seat count, once on enabling and again on each capacity notice
 * until disabled.
 */
#include "simulation/bus/BusAppearance.h"

#include "simulation/LiveCity.h"

namespace omnibus {

void BusAppearance::OnEnable() {
  capacityUpgraded_ = Subscription(BusCapacityNotice::OnUpdateBusCapacity, [this] { UpdateAppearance(); });
  // Notices raised while the bus was disabled were missed, so the body is refreshed here.
  UpdateAppearance();
}

void BusAppearance::OnDisable() { capacityUpgraded_.Reset(); }

void BusAppearance::UpdateAppearance() {
  const int seats = LiveCity().Bus.CapacityCurrentVal();
  if (SmallBus != nullptr) SmallBus->SetActive(seats < kMidBusFrom);
  if (MidBus != nullptr) MidBus->SetActive(seats >= kMidBusFrom && seats < kLargeBusFrom);
  if (LargeBus != nullptr) LargeBus->SetActive(seats >= kLargeBusFrom);
}

}  // namespace omnibus
