#pragma once
// Street traffic: now and then one parked car of the set is switched on and drives off (its
// MovingObject brings it back and hides it again).

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace omnibus {

class TrafficCarsSpawner : public Behaviour {
 public:
  static constexpr int kAttempts = 50;  ///< Random picks per spawn before giving up.

  std::vector<GameObject*> Cars;
  float minInterval = 0;  ///< Game seconds between spawns, at least. [Limit: >= 0]
  float maxInterval = 0;  ///< At most. [Limit: >= 0]

  /// Starts one random car that is not already driving, then schedules the next spawn.
  void SpawnCar();

  void Start() override;
};

}  // namespace omnibus
