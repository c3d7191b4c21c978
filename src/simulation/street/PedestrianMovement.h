#pragma once
// A pedestrian of the yard: walks on the navigation mesh, wanders when it cannot queue, runs to
// the yard entrance when tapped (paying the danger-zone bonus inside a danger zone) and may walk
// into the station, where it stays. It never joins the station list, so no bus calls it out.
//
// Configure the fields before the object is first activated; the object also needs a NavAgent
// (added before this), an Animator and a trigger collider.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"

namespace omnibus {

class Animator;
class Camera;
class Collider;
class NavAgent;

class PedestrianMovement : public Behaviour {
 public:
  static constexpr float slowDownDuration = 2;      ///< Game seconds for a hurry to fade.
  static constexpr float kPatrolRadius = 40;        ///< World units around itself.
  static constexpr float kLineReach = 0.9f;         ///< A line place counts as reached this close.
  /// A patrolling pedestrian that has not got this far (world units) in kPatrolPatience game
  /// seconds of walking is blocked and heads for another patrol point.
  static constexpr float kPatrolHeadway = 0.5f;
  static constexpr float kPatrolPatience = 3;
  static inline const Vector3 kFirstWalkTarget{10, 0, 20};

  Vector3 toTarget;   ///< Steering target minus own position.
  float turnAngle = 0; ///< Degrees between the facing and toTarget.
  RaycastHit hit;
  Ray ray;
  Camera* cam = nullptr;
  Animator* anim = nullptr;
  NavAgent* agent = nullptr;
  /// Wander instead of queueing; cleared on every enable, set again once it has arrived
  /// somewhere while the line has no places to stand in.
  bool isPatrolling = true;
  bool isInDangerZone = false; ///< Inside a trigger tagged "DangerZone".
  bool wasInStation = false;
  float initialSpeed = 2;     ///< Walking speed; the city's walking speed from the first frame on.
  bool isRunning = false;
  float runSpeed = 0;         ///< 3 × walking speed.
  bool goingToLinePos = false; ///< Heading for a place in the line.

  void MoveTo(Vector3 point);
  void MoveTo(Vector3 point, float withSpeed);
  /// A random point within `radius` of `origin`, moved to the nearest mesh point within that
  /// radius, at y = 0.5; the origin (at y = 0.5) when the mesh is not that close.
  Vector3 SetRandomPatrolPoint(Vector3 origin, float radius) const;
  void RandomIdleAnimation();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void RefreshSpeeds();
  /// Has come to its destination (or stands with none), as the agent reports it.
  bool Arrived() const;
  void OnTapped();
  void FollowLine();
  void GiveUpBlockedPatrolPoint();

  Vector3 patrolProgressFrom_;   ///< Where the current stretch of patrolling headway began.
  float patrolBlockedFor_ = 0;   ///< Game seconds walked without kPatrolHeadway of headway.
};

}  // namespace omnibus
