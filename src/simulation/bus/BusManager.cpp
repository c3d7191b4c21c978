/*
 * Turns each dispatch into one activation at most: a queued golden bus goes first, otherwise the
 * earliest inactive entry of the pool.
 */
#include "simulation/bus/BusManager.h"

#include "simulation/hooks/SimulationHooks.h"

namespace omnibus {

void BusManager::Awake() {
  if (instance == nullptr || instance->IsDestroyed()) instance = this;
}

void BusManager::OnDestroy() {
  // An ignored duplicate must not clear the live manager's registration when it is destroyed.
  if (instance == this) instance = nullptr;
}

void BusManager::Start() { Invoke("SendBus", [this] { SendBus(); }, kFirstBusDelay); }

void BusManager::SendBus() {
  if (isGoldenBusInQueue) {
    if (GoldenBus != nullptr) GoldenBus->SetActive(true);
    isGoldenBusInQueue = false;
    return;
  }
  for (GameObject* bus : BusPool) {
    if (bus != nullptr && !bus->activeInHierarchy()) {
      bus->SetActive(true);
      return;
    }
  }
}

void BusManager::AskForGoldenBus() {
  if (SimulationHooks::goldenBusAdvert != nullptr) SimulationHooks::goldenBusAdvert->ShowRewardedAdForGoldenBus();
}

}  // namespace omnibus
