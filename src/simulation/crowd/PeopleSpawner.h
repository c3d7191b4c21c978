#pragma once
// A spawn point with its own pool of passengers.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace omnibus {

class SimpleNav;

class PeopleSpawner : public Behaviour {
 public:
  /// Below this average frame rate no passenger is spawned, so slow devices are not loaded further.
  static constexpr float kMinimumFps = 20;

  std::vector<GameObject*> peoplePool;  ///< Passenger objects, each carrying a SimpleNav.

  /// Activates the first idle passenger of the pool that is not inside the station, here (at its
  /// own height). A full pool or a slow frame rate drops the spawn. The pool may grow between
  /// calls; its objects are not replaced.
  void SpawnPerson();

 private:
  /// The SimpleNav of each pool object, by index: a spawn passes over every passenger inside the
  /// station, hundreds in a large one, so their components are looked up once, not per spawn.
  std::vector<const SimpleNav*> navs_;
};

}  // namespace omnibus
