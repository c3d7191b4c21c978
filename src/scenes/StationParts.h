#pragma once
// Small pieces of the station yard that the scene content needs beside the station simulation.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "simulation/hooks/SimulationHooks.h"

#include <array>

namespace omnibus {

/// Shows the station building of the grade the city's record names (1 to 6) and hides the
/// others; the one shown hands its doors to the station queue as it is enabled.
class StationGrades : public Behaviour {
 public:
  static constexpr int kGrades = 6;

  std::array<GameObject*, kGrades> Buildings{};  ///< Grade 1 first.

  /// Call after the grade changed; a grade outside 1 to 6 shows the nearest one.
  void ShowGrade();

  void Start() override;
};

/// A short burst (coins at the station) shown again on every Play.
class BurstEffect : public Behaviour, public PlayableEffect {
 public:
  GameObject* burst = nullptr;  ///< Hidden between bursts; it hides itself after its lifetime.

  void Play() override;
};

}  // namespace omnibus
