#pragma once
// One passenger. Walks to a random spot of the waiting area in front of the station, waits there
// until the station has room, walks in and vanishes into it. Called out by a bus, it reappears
// at the station exit, pays its ticket and runs to the bus, which frees it for reuse. A tap makes
// a walking passenger hurry.
//
// Configure the fields before the object is first activated; the object also needs a NavAgent
// (added before this), an Animator, a trigger collider and a PeopleSmiley.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"

namespace omnibus {

class Animator;
class BoxCollider;
class Camera;
class Collider;
class NavAgent;
class PeopleSmiley;

class SimpleNav : public Behaviour {
 public:
  static constexpr float slowDownDuration = 2.5f;  ///< Game seconds for a hurry to fade.
  static constexpr float kAngryChance = 0.0003f;   ///< Per frame, while kept waiting.
  static constexpr float kHappyChance = 0.25f;     ///< Per tap that starts a hurry.
  static inline const Vector3 kFaceOffset{0, 5, 0};

  NavAgent* agent = nullptr;
  Animator* anim = nullptr;
  float initialSpeed = 3;  ///< Walking speed; the city's walking speed from the first frame on.
  float runSpeed = 15;     ///< Hurry speed: 5 × walking speed.
  Prefab tutorialHand;     ///< The marker shown above the tutorial's passenger.
  GameObject* _tutHand = nullptr;
  bool isTutorialPassenger = false;
  bool waitingInArea = false;  ///< Reached its waiting spot (or walking in from there).
  bool isInDangerZone = false; ///< The next hurrying tap pays the danger-zone bonus.
  bool isRunning = false;      ///< A hurry is fading.
  bool wasInStation = false;   ///< Inside the station, or on the way from it to the bus.
  BoxCollider* WaitingArea = nullptr;  ///< Only its world bounds are used.
  RaycastHit hit;
  Ray ray;
  Camera* cam = nullptr;

  /// A point of the waiting area's ground: x and z uniform within its world bounds, y = 0.5.
  Vector3 RandomWaitingPosition() const;
  /// Picks one of the nine idle poses.
  void RandomIdleAnimation();
  /// Called by a boarding bus on the first passenger of the station: leaves the station at its
  /// exit, runs to the bus stop at 10 × walking speed and pays its ticket.
  void SendThisToBus();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void EnterStation();
  void OnTapped();

  PeopleSmiley* smiley_ = nullptr;
};

}  // namespace omnibus
