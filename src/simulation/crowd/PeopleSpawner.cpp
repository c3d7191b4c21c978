#include "simulation/crowd/PeopleSpawner.h"

#include "simulation/passenger/SimpleNav.h"
#include "state/economy/GameHandler.h"

namespace omnibus {

void PeopleSpawner::SpawnPerson() {
  if (GameHandler::AvgFPS < kMinimumFps) return;
  for (GameObject* person : peoplePool) {
    if (person == nullptr || person->activeInHierarchy()) continue;
    const SimpleNav* nav = person->GetComponent<SimpleNav>();
    if (nav != nullptr && nav->wasInStation) continue;
    const Vector3 here = transform().position();
    person->transform().SetPosition({here.x, person->transform().position().y, here.z});
    person->SetActive(true);
    return;
  }
}

}  // namespace omnibus
