#pragma once
// A walker on the navigation mesh (NavMesh.h). Add it to an object and give it a destination: the
// crowd plans the path, steers round other agents, and each frame (after every Update) moves
// the object there and turns it toward where it is going.
//
// The agent joins the crowd when it becomes enabled, at its object's position snapped to the
// mesh (the transform is moved onto the mesh), and leaves it when disabled. Moving the object
// from outside while the agent is enabled (Transform::SetPosition, localPosition) warps the agent
// there at the next step, as Warp does. Settings below are read at every step, so a change acts
// from the next one.
//
// A typical arrival test, true once the agent has come to its destination:
//   !pathPending() && remainingDistance() <= stoppingDistance &&
//   (!hasPath() || velocity() squared length <= 0.1)

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace omnibus {

class NavMeshSystem;

class NavAgent : public Behaviour {
 public:
  /// Remaining distances below this count as 0: the agent is there. World units.
  static constexpr float kArrivalTolerance = 0.1f;

  float speed = 3.5f;          ///< Top walking speed. World units per second. [Limit: >= 0]
  float acceleration = 8;      ///< Most change of velocity. World units per second squared. [Limit: >= 0]
  float angularSpeed = 120;    ///< Turning toward the velocity. Degrees per second. [Limit: >= 0]
  /// The agent stops once it is this close to its destination along the path. World units.
  /// [Limit: >= 0]
  float stoppingDistance = 0;
  float radius = 0.5f;         ///< Kept clear of other agents. World units. [Limit: >= 0]
  float height = 2;            ///< World units. [Limit: > 0]

  /// Plans a path to the mesh point nearest `target` (within the mesh's sampleRange). False,
  /// with nothing changed, when the agent is not on the mesh or no mesh point is that close.
  /// Asking again for the destination it is already heading for keeps the current path.
  /// A stopped agent stays stopped.
  bool SetDestination(Vector3 target);
  /// The point it is heading for (or last headed for): the mesh point chosen by SetDestination,
  /// moved to the nearest reachable point once the path is planned. Its own position when it
  /// never had one.
  Vector3 destination() const;

  /// A stopped agent halts where it is at once and keeps its path; resuming continues along it.
  bool isStopped() const;
  void SetStopped(bool stopped);

  /// True from SetDestination until the crowd has planned the path (usually the next step).
  bool pathPending() const;
  /// A planned path that the agent has not yet come to the end of.
  bool hasPath() const;
  /// Distance along the path to the destination: exact once the destination is among the next
  /// four corners of the path, before that those corners and the straight line on from the last
  /// (never more than the true distance). Infinity while the path is pending, when planning
  /// failed, or off the mesh. Once the agent has come to the end: what was left when it stopped
  /// there, until the next destination. 0 for an agent that never had a destination.
  float remainingDistance() const;
  /// World units per second; zero off the mesh.
  Vector3 velocity() const;
  /// The next corner of the path it steers for; its own position without a path.
  Vector3 steeringTarget() const;

  /// Joined to the crowd: enabled, and placed close enough to the mesh.
  bool isOnNavMesh() const;
  /// Moves the agent (and its object) at once to the mesh point nearest `position`; it keeps
  /// heading for a destination it had not reached. An agent not yet on the mesh tries to join
  /// there. False, with nothing moved, when no mesh point is within the mesh's sampleRange or
  /// the agent is disabled.
  bool Warp(Vector3 position);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshSystem;

  /// Registers with the World's navigation system and joins the crowd, if enabled and not yet
  /// registered (another behaviour's OnEnable may ask for a destination before ours has run).
  void Attach();

  NavMeshSystem* system_ = nullptr;  ///< Set while enabled.
  int crowdIndex_ = -1;              ///< The crowd's slot; -1 off the mesh.
  bool stopped_ = false;
  bool idle_ = true;                 ///< Has come to the end of its path, or never had one.
  float leftAtArrival_ = 0;          ///< remainingDistance() while idle.
  Vector3 destination_;
  Vector3 placedAt_;                 ///< The transform position the system last wrote.
  // The settings as last handed to the crowd, so unchanged ones cost nothing.
  float appliedSpeed_ = -1;
  float appliedAcceleration_ = -1;
  float appliedRadius_ = -1;
  float appliedHeight_ = -1;
  bool appliedStopped_ = false;
};

}  // namespace omnibus
