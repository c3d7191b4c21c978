#pragma once
// Small pieces of the station yard that the scene content needs beside the station simulation.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "simulation/hooks/SimulationHooks.h"

namespace omnibus {

/// A short burst (coins at the station) shown again on every Play.
class BurstEffect : public Behaviour, public PlayableEffect {
 public:
  GameObject* burst = nullptr;  ///< Hidden between bursts; it hides itself after its lifetime.

  void Play() override;
};

}  // namespace omnibus
