#pragma once
// Keeps the background music's object alive across scene loads, so the music plays on without
// restarting. The music itself is a looping AudioSource on the same object (Music group,
// playOnAwake).

#include "platform/core/Behaviour.h"

namespace omnibus {

/// The first live object is `instance` and survives scene loads; a later one destroys its object.
class GameMusic : public Behaviour {
 public:
  static inline GameMusic* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace omnibus
