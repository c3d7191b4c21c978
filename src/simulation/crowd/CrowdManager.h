#pragma once
// Decides when a passenger appears: a steady stream at the city's passenger rate, a first batch
// when the scene starts, and a burst of about a hundred during rush hour. Each spawn goes to a
// random spawn point, which reuses an idle passenger of its own pool.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/routine/Routine.h"

#include <vector>

namespace omnibus {

class PeopleSpawner;

/// The first live object registers itself as `instance`; a later one is left in place but ignored.
class CrowdManager : public Behaviour {
 public:
  static constexpr int kInitialBatch = 10;           ///< Spawns asked for on the first frame.
  static constexpr float kRushHourSpacing = 0.03f;   ///< Game seconds between rush-hour spawns.

  /// Agents currently walking; they add and remove themselves.
  std::vector<GameObject*> ActivePeople;
  std::vector<PeopleSpawner*> Spawners;
  static inline CrowdManager* instance = nullptr;
  float timer = 0;  ///< Game seconds since the last steady spawn.

  /// Hands one spawn to a spawner chosen uniformly at random.
  void SpawnOnePerson();
  /// Spawns 90 to 109 passengers, one every 0.03 s of game time, alongside the steady stream.
  void StartRushHour();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  Routine RushHour(int count);
};

}  // namespace omnibus
