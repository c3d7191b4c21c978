#pragma once
// Puts a happy or angry face above a passenger's head.

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

#include <vector>

namespace omnibus {

class PeopleSmiley : public Behaviour {
 public:
  enum class SmileyVer { Angry = 0, Happy = 1 };

  std::vector<Prefab> AngryFaces;
  std::vector<Prefab> HappyFaces;

  /// A copy of a uniformly chosen face of that kind, as a child of `parent` at local `offset`, so
  /// it moves with the passenger. Nothing when no face of that kind is configured.
  void InstantiateSmiley(SmileyVer version, Transform& parent, Vector3 offset);
};

}  // namespace omnibus
