#include "state/persistence/PersistData.h"

#include "state/tuning/DefaultGameData.h"

#include <stdexcept>

namespace omnibus {

NewGameDataModel PersistData::DefaultGameData() const { return CreateDefaultGameData(); }

NewGameDataModel PersistData::StaticDefData() { return CreateDefaultGameData(); }

NewGameDataModel& PersistData::LiveGameData() {
  if (instance == nullptr) {
    throw std::logic_error("no live PersistData: create its object before reading game values");
  }
  return instance->GameData;
}

void PersistData::Awake() {
  if (instance != nullptr && instance != this && !instance->IsDestroyed()) {
    Destroy(gameObject());
    return;
  }
  instance = this;
}

void PersistData::OnDestroy() {
  if (instance == this) instance = nullptr;
}

}  // namespace omnibus
