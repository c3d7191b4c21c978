#pragma once
// Moves its object along a path of scene nodes at a speed set per node, rounding corner nodes
// on a sampled curve, waiting at stop nodes (with optional smooth braking and pulling away) and
// optionally looping. The path is rebuilt on every enable and followed by a routine that
// advances once per fixed step.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/routine/Routine.h"
#include "simulation/route/NodeScript.h"

#include <vector>

namespace omnibus {

class CarPath : public Behaviour {
 public:
  static constexpr int NumberOfTurnPoints = 100;  ///< Samples per corner curve.

  std::vector<GameObject*> Nodes;            ///< The path's nodes in driving order.
  std::vector<NodeListClass> NodesProperties;  ///< Captured (node, speed) pairs.
  float RotationSpeed = 50;    ///< Turning rate factor; set from the average node speed.
  float NodeThreshold = 0.25f; ///< A point counts as reached within this distance; set likewise.
  bool Repeat = true;
  bool ReverseDirections = false;
  bool SingleSpeedForAllNodes = false;
  float SingleSpeed = 0;
  GameObject* NodeParent = nullptr;  ///< The object whose children are the nodes.
  std::vector<Vector3> points;       ///< The sampled path actually driven.
  Quaternion SampledRotation{0, 0, 0, 0};
  float OriginalSpeed = 0;           ///< A node's speed saved while it is being ramped.

  void OnEnable() override;
  /// The nodes forget their vehicle.
  void OnDestroy() override;

  /// Rebuilds the path from the current nodes (capturing their speeds anew) and restarts the
  /// follower.
  void RecalculatePath();
  /// Takes the children of NodeParent, in child order, as the nodes, then RecalculatePath().
  void ReevaluatePath();
  /// Every captured node gets SingleSpeed, or back its captured speed.
  void SetSpeeds();
  void SampleRotation();
  /// Puts the object on the first node with SampledRotation.
  void MTSP();

  /// Appends a node at the last node's position (or the object's, for the first), closing the
  /// ring back to the first node; makes NodeParent when there is none.
  GameObject& AddNode();
  /// Destroys the last node.
  void RemoveNode();
  /// Fills in missing neighbours (with Repeat the ends link to each other; without it they lose
  /// their outer neighbour and their curve flag) and recomputes every corner curve.
  void UpdateNodeLinks();

 private:
  enum class Bands { OnEnable, Recalculate };

  void Build(Bands bands);
  void SetThresholds(float averageSpeed, Bands bands);
  NodeScript* Node(std::size_t index) const;
  Routine Follow();
};

}  // namespace omnibus
