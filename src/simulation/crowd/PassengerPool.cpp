/*
 * Splits the work in two: notices and Start update the target size, and Grow, run from Start and
 * every Update, creates the passengers missing from it. The spawners' own pools are the shared
 * state, so the total is recounted from them each time. A target that falls leaves the pools as
 * they are.
 */
#include "simulation/crowd/PassengerPool.h"

#include "simulation/LiveCity.h"
#include "simulation/bus/BusAppearance.h"
#include "simulation/crowd/CrowdManager.h"
#include "simulation/crowd/PeopleSpawner.h"
#include "simulation/queue/QueueManager.h"

#include <algorithm>

namespace omnibus {

// A station of 30 and a bus of 16 need 30 + 16 + 100 = 146; a bus of 500 counts as only 50.
int PassengerPool::Needed(int stationCapacity, int busCapacity) {
  const int station = std::clamp(stationCapacity, 0, kMostCapacity);
  const int called = std::min(std::clamp(busCapacity, 0, kMostCapacity), kCalledAtOnce);
  return station + called + kYardWalkers;
}

int PassengerPool::held() const {
  int count = 0;
  if (Crowd == nullptr) return count;
  for (const PeopleSpawner* spawner : Crowd->Spawners) {
    if (spawner != nullptr) count += static_cast<int>(spawner->peoplePool.size());
  }
  return count;
}

void PassengerPool::OnEnable() {
  // The queue notice also follows every passenger in and out; measuring is two reads.
  queueChanged_ = Subscription(QueueManager::OnUpdateQueue, [this] { Remeasure(); });
  busCapacityChanged_ = Subscription(BusCapacityNotice::OnUpdateBusCapacity, [this] { Remeasure(); });
}

void PassengerPool::OnDisable() {
  queueChanged_.Reset();
  busCapacityChanged_.Reset();
}

void PassengerPool::Start() {
  // The target starts at 0, so it must be measured before growing.
  Remeasure();
  Grow();
}

void PassengerPool::Update() { Grow(); }

void PassengerPool::Remeasure() {
  const NewCityModel& city = LiveCity();
  wanted_ = Needed(city.Station.StationCapacityCurrentVal(), city.Bus.CapacityCurrentVal());
}

void PassengerPool::Grow() {
  if (Crowd == nullptr || Crowd->Spawners.empty()) return;
  for (int count = held(); count < wanted_; ++count) {
    // The smallest pool first, so every spawn point keeps an even share.
    PeopleSpawner* smallest = nullptr;
    // Pools of 5, 3 and 4 with 15 wanted grow to 5 each; on a tie the earlier spawner gets the
    // passenger.
    for (PeopleSpawner* spawner : Crowd->Spawners) {
      if (spawner != nullptr && (smallest == nullptr || spawner->peoplePool.size() < smallest->peoplePool.size())) {
        smallest = spawner;
      }
    }
    if (smallest == nullptr) return;
    smallest->peoplePool.push_back(&Instantiate(PassengerTemplate, smallest->transform().position(), nullptr));
  }
}

}  // namespace omnibus
