/*
 * Keeps traffic going with a timer that renews itself: each call wakes at most one inactive car,
 * then books the next call even if the set is empty or every pick failed.
 */
#include "simulation/street/TrafficCarsSpawner.h"

#include "platform/random/Random.h"
#include "platform/time/Time.h"

namespace omnibus {

void TrafficCarsSpawner::Start() { SpawnCar(); }

void TrafficCarsSpawner::SpawnCar() {
  if (!Cars.empty()) {
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      GameObject* car = Cars[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Cars.size())))];
      if (car != nullptr && !car->activeInHierarchy()) {
        car->SetActive(true);
        break;
      }
    }
  }
  Invoke("SpawnCar", [this] { SpawnCar(); }, Random::Range(minInterval, maxInterval));
}

}  // namespace omnibus
