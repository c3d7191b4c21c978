#pragma once
// Keeps one Notification subscription for as long as it lives. A behaviour holds one as a
// member, assigns it in OnEnable and resets it in OnDisable:
//   balanceChanged_ = Subscription(Economy::OnUpdateBalance, [this] { Refresh(); });
//   balanceChanged_.Reset();

#include "platform/events/Notification.h"

namespace omnibus {

/// Move-only. The notification must outlive it (static notifications do).
class Subscription {
 public:
  Subscription() = default;
  Subscription(Notification& notification, Notification::Handler handler);
  Subscription(Subscription&& other) noexcept;
  /// Unsubscribes what this held, then takes over `other`'s subscription.
  Subscription& operator=(Subscription&& other) noexcept;
  ~Subscription();

  /// Unsubscribes now; harmless when already reset.
  void Reset();
  bool active() const;

 private:
  Notification* notification_ = nullptr;
  Notification::Token token_ = 0;
};

}  // namespace omnibus
