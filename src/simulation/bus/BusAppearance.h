#pragma once
// Shows the bus body that fits the line's capacity: small below 16 seats, middle up to 40,
// large from 41. A bus on the road changes body as soon as the capacity is upgraded.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/events/Notification.h"
#include "platform/events/Subscription.h"

namespace omnibus {

/// Raised by the bus-capacity upgrade; the bus bodies listen.
struct BusCapacityNotice {
  static inline Notification OnUpdateBusCapacity;
};

class BusAppearance : public Behaviour {
 public:
  static constexpr int kMidBusFrom = 16;    ///< Seats.
  static constexpr int kLargeBusFrom = 41;  ///< Seats.

  GameObject* SmallBus = nullptr;
  GameObject* MidBus = nullptr;
  GameObject* LargeBus = nullptr;

  void UpdateAppearance();

  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription capacityUpgraded_;
};

}  // namespace omnibus
