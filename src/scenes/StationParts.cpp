#include "scenes/StationParts.h"

#include "simulation/LiveCity.h"

#include <algorithm>

namespace omnibus {

void StationGrades::ShowGrade() {
  const int grade = std::clamp(LiveCity().Station.StationBuildingType, 1, kGrades);
  // Hide first, so the building shown last is the one whose doors the queue keeps.
  for (int i = 0; i < kGrades; ++i) {
    if (Buildings[i] != nullptr && i != grade - 1) Buildings[i]->SetActive(false);
  }
  if (GameObject* shown = Buildings[grade - 1]) shown->SetActive(true);
}

void StationGrades::Start() { ShowGrade(); }

void BurstEffect::Play() {
  if (burst == nullptr) return;
  burst->SetActive(false);
  burst->SetActive(true);
}

}  // namespace omnibus
