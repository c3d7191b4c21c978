#pragma once
// Writes each claim of the daily-reward calendar to the log: the day, what it pays in and how much.

#include "platform/core/Behaviour.h"
#include "platform/events/Subscription.h"

namespace omnibus {

class DailyRewards;

/// Listens to `calendar`'s claims while enabled.
class IntegrationDailyRewards : public Behaviour {
 public:
  DailyRewards* calendar = nullptr;  ///< Configured; must outlive this component.

  void OnEnable() override;
  void OnDisable() override;

 private:
  Subscription claimed_;
};

}  // namespace omnibus
