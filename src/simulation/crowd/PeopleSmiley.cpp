/*
 * Instantiates a random face from the list that matches the requested mood.
 */
#include "simulation/crowd/PeopleSmiley.h"

#include "platform/core/GameObject.h"
#include "platform/random/Random.h"

namespace omnibus {

void PeopleSmiley::InstantiateSmiley(SmileyVer version, Transform& parent, Vector3 offset) {
  const std::vector<Prefab>& faces = version == SmileyVer::Happy ? HappyFaces : AngryFaces;
  if (faces.empty()) return;
  // The integer upper bound is exclusive, so size() never yields an index past the end.
  const Prefab& face = faces[static_cast<std::size_t>(Random::Range(0, static_cast<int>(faces.size())))];
  face(&parent).transform().localPosition = offset;
}

}  // namespace omnibus
