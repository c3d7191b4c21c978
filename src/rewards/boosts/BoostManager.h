#pragma once
// The profit boost's account: adverts add time to it, up to a cap.

#include "platform/core/Behaviour.h"
#include "state/persistence/PersistData.h"

namespace omnibus {

/// The first live object registers itself as `instance`; a later one is left in place but ignored.
class BoostManager : public Behaviour {
 public:
  static constexpr float kAdvertBoostSeconds = 7200;  ///< What one profit-boost advert adds.
  static constexpr float kProfitBoostCap = PersistData::MAX_BOOST_TIME;  ///< Seconds.

  static inline BoostManager* instance = nullptr;

  /// Adds `seconds` of profit boost, capped at kProfitBoostCap.
  void AddProfitBoost(float seconds);
  /// Asks for the profit-boost advert.
  void WatchAdFor3HrsBoost();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace omnibus
