#pragma once

#include "platform/core/Behaviour.h"
#include "state/model/NewGameDataModel.h"

namespace omnibus {

/// The scene singleton that owns the game-state tree. The first live object registers itself as
/// `instance`; a later one destroys itself.
class PersistData : public Behaviour {
 public:
  static inline PersistData* instance = nullptr;

  /// The live game state; a fresh empty tree (no cities) until a game is put in place.
  NewGameDataModel GameData;

  /// A new game built from the tuning table (DefaultGameData.h); a new tree on every read.
  NewGameDataModel DefaultGameData() const;
  static NewGameDataModel StaticDefData();

  /// The tree of the registered instance; throws std::logic_error when there is none, since every
  /// derived value of the records needs it.
  static NewGameDataModel& LiveGameData();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace omnibus
