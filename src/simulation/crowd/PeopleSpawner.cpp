/*
 * Reuses pooled passengers by scanning from index 0 and activating the first eligible one.
 */
#include "simulation/crowd/PeopleSpawner.h"

#include "simulation/passenger/SimpleNav.h"
#include "state/economy/GameHandler.h"

namespace omnibus {

void PeopleSpawner::SpawnPerson() {
  if (GameHandler::AvgFPS < kMinimumFps) return;
  // A size change triggers a full rebuild, which keeps navs_[i] paired with peoplePool[i].
  if (navs_.size() != peoplePool.size()) {
    navs_.clear();
    for (GameObject* person : peoplePool) navs_.push_back(person != nullptr ? person->GetComponent<SimpleNav>() : nullptr);
  }
  for (std::size_t i = 0; i < peoplePool.size(); ++i) {
    GameObject* person = peoplePool[i];
    if (person == nullptr || person->activeInHierarchy()) continue;
    if (navs_[i] != nullptr && navs_[i]->wasInStation) continue;
    const Vector3 here = transform().position();
    // The move comes before activation, so SimpleNav::OnEnable runs at the spawn point.
    person->transform().SetPosition({here.x, person->transform().position().y, here.z});
    person->SetActive(true);
    return;
  }
}

}  // namespace omnibus
