/*
 * Ties a subscription to an object's lifetime; a null notification_ marks one that holds nothing,
 * which is how a moved-from object avoids unsubscribing.
 */
#include "platform/events/Subscription.h"

#include <utility>

namespace omnibus {

Subscription::Subscription(Notification& notification, Notification::Handler handler)
    : notification_(&notification), token_(notification.Subscribe(std::move(handler))) {}

Subscription::Subscription(Subscription&& other) noexcept
    : notification_(std::exchange(other.notification_, nullptr)),
      token_(std::exchange(other.token_, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
  // Without this test, self-assignment would drop the subscription.
  if (this != &other) {
    Reset();
    notification_ = std::exchange(other.notification_, nullptr);
    token_ = std::exchange(other.token_, 0);
  }
  return *this;
}

Subscription::~Subscription() { Reset(); }

void Subscription::Reset() {
  // The pointer is cleared before Unsubscribe runs, so a Reset re-entered from there does nothing.
  if (notification_) std::exchange(notification_, nullptr)->Unsubscribe(token_);
  token_ = 0;
}

bool Subscription::active() const { return notification_ != nullptr; }

}  // namespace omnibus
