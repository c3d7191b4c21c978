#pragma once
// One node of a vehicle's route: its place, the speed used while driving towards it, and whether
// the vehicle rounds it as a corner or waits at it.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector3.h"

namespace omnibus {

/// A node and its speed as captured, kept by the path to restore per-node speeds.
struct NodeListClass {
  GameObject* Node = nullptr;
  float Speed = 0;  ///< World units per second.
};

class NodeScript : public Behaviour {
 public:
  bool CurvePoint = false;     ///< The control point of a rounded corner.
  bool StopPoint = false;      ///< The vehicle waits here.
  bool SmoothStopping = false; ///< Brake into this stop and pull away from it gradually.
  float StopTime = 0;          ///< Game seconds waited at a stop. [Limit: >= 0]
  float EntryDistance = 0;     ///< From the node towards BefNode, where the corner curve begins.
  float ExitDistance = 0;      ///< From the node towards AftNode, where the corner curve ends.
  /// Units per second while approaching this node; braking and pulling away rewrite it live.
  float Speed = 0;
  GameObject* BefNode = nullptr;
  GameObject* AftNode = nullptr;
  Vector3 CurveStartPoint;     ///< Start of the corner curve; see UpdateCurvePoints.
  Vector3 CurveEndPoint;       ///< End of the corner curve.
  GameObject* Car = nullptr;   ///< The object carrying the CarPath.

  /// This node with its current speed.
  NodeListClass ThisNodeClass() { return {&gameObject(), Speed}; }

  /// After editing the flags: a curve point is never a stop point; CurvePoint wins.
  void OnSettingsEdited();
  /// Puts the curve's ends EntryDistance towards BefNode and ExitDistance towards AftNode
  /// (each clamped at the neighbour). A curve node needs a next node; without one the error is
  /// logged and the end point is left alone.
  void UpdateCurvePoints();

  /// Adds a node after the last one of this node's path.
  void AddNode();
  /// Takes this node out of its path, links its neighbours to each other and destroys it.
  void RemoveNode();

  /// Destroying a node any other way unlinks it the same way.
  void OnDestroy() override;

 private:
  void Unlink();
};

}  // namespace omnibus
