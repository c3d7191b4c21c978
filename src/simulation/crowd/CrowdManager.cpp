/*
 * Feeds three sources, a starting batch, a timer and a rush-hour coroutine, through
 * SpawnOnePerson, which passes each request to a random spawner and drops it when there is none.
 */
#include "simulation/crowd/CrowdManager.h"

#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "simulation/LiveCity.h"
#include "simulation/crowd/PeopleSpawner.h"

namespace omnibus {

void CrowdManager::Awake() {
  if (instance == nullptr || instance->IsDestroyed()) instance = this;
}

void CrowdManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CrowdManager::Start() {
  for (int i = 0; i < kInitialBatch; ++i) SpawnOnePerson();
}

// At a density of 30 the threshold is 60 / 30 = 2 s; reading it every frame lets an upgrade
// shorten the current wait.
void CrowdManager::Update() {
  // The rate is passengers per minute.
  if (timer >= 60.0f / LiveCity().People.DensityCurrentVal()) {
    timer = 0;
    SpawnOnePerson();
  } else {
    timer += Time::deltaTime();
  }
}

void CrowdManager::SpawnOnePerson() {
  if (Spawners.empty()) return;
  PeopleSpawner* spawner = Spawners[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Spawners.size())))];
  if (spawner != nullptr) spawner->SpawnPerson();
}

// A hundred spawns spread over about 3 s.
void CrowdManager::StartRushHour() { StartCoroutine(RushHour(100 + Random::Range(-10, 10))); }

Routine CrowdManager::RushHour(int count) {
  for (int i = 0; i < count; ++i) {
    SpawnOnePerson();
    co_await WaitForSeconds{kRushHourSpacing};
  }
}

}  // namespace omnibus
