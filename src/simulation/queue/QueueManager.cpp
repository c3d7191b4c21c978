/*
 * Registers one queue object and answers the room checks by comparing the sizes of its lists with
 * the current city's capacities.
 */
#include "simulation/queue/QueueManager.h"

#include "simulation/LiveCity.h"

#include <stdexcept>

namespace omnibus {

// The room checks go through here, so they count the registered object's lists even when called on
// another queue.
const QueueManager& QueueManager::Registered() {
  if (instance == nullptr) {
    throw std::logic_error("QueueManager: no station queue is registered; add one to the scene");
  }
  return *instance;
}

bool QueueManager::CanAddToLine() const {
  const auto waiting = Registered().pedsInLineList.size();
  return static_cast<long long>(waiting) < LiveCity().Station.QueueCapacityCurrentVal();
}

bool QueueManager::CanAddToStation() const {
  // With a capacity of 10, nine inside leaves room and ten does not.
  const auto inside = Registered().pedsInStationList.size();
  return static_cast<long long>(inside) < LiveCity().Station.StationCapacityCurrentVal();
}

void QueueManager::FireUpdateQueueEvent() { OnUpdateQueue.Raise(); }

void QueueManager::Awake() {
  if (instance == nullptr || instance->IsDestroyed()) instance = this;
}

void QueueManager::Start() { FireUpdateQueueEvent(); }

void QueueManager::OnDestroy() {
  // An ignored duplicate that is destroyed leaves the registration alone.
  if (instance == this) instance = nullptr;
}

}  // namespace omnibus
