/*
 * Steers a street pedestrian towards a fixed first target and from there into the station or onto
 * a patrol. Trigger callbacks and FollowLine set the flags goingToLinePos and isPatrolling, and
 * Update acts on them each frame. Update also refreshes the speeds, handles taps and lets a hurry
 * fade before it calls FollowLine. Awake has to find the NavAgent first, because the other methods
 * use it unchecked.
 */
#include "simulation/street/PedestrianMovement.h"

#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/core/World.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "simulation/LiveCity.h"
#include "simulation/crowd/CrowdManager.h"
#include "simulation/hooks/SimulationHooks.h"
#include "simulation/input/PointerTap.h"
#include "simulation/math/Motion.h"
#include "simulation/passenger/DangerZoneBonus.h"
#include "simulation/queue/QueueManager.h"
#include "state/model/Rounding.h"

#include <algorithm>
#include <stdexcept>

namespace omnibus {

namespace {

// FollowLine calls this every frame, so a scene without a queue fails on the pedestrian's first
// update.
QueueManager& Queue() {
  if (QueueManager::instance == nullptr) {
    throw std::logic_error("PedestrianMovement: no station queue is registered; add a QueueManager to the scene");
  }
  return *QueueManager::instance;
}

// A uniform point inside the unit ball.
Vector3 InsideUnitSphere() {
  // Draws from the enclosing cube and rejects points outside the ball, which keeps the density
  // even. About 52% of draws are accepted, so it takes two tries on average.
  for (;;) {
    const Vector3 p{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    if (motion::SqrMagnitude(p) <= 1) return p;
  }
}

}  // namespace

void PedestrianMovement::Awake() {
  agent = gameObject().GetComponent<NavAgent>();
  if (agent == nullptr) throw std::logic_error("PedestrianMovement: the pedestrian needs a NavAgent on its object");
  anim = gameObject().GetComponent<Animator>();
  cam = Camera::main();
}

// A city walking speed of 4 gives a hurry speed of 12.
void PedestrianMovement::RefreshSpeeds() {
  initialSpeed = LiveCity().People.SpeedCurrentVal();
  runSpeed = 3 * initialSpeed;
}

// Clears what an earlier activation left behind. wasInStation is not reset: it outlives the
// deactivation at the station and is read when the pedestrian meets the bus.
void PedestrianMovement::OnEnable() {
  if (CrowdManager::instance != nullptr) CrowdManager::instance->ActivePeople.push_back(&gameObject());
  RefreshSpeeds();
  isRunning = false;
  goingToLinePos = false;
  isPatrolling = false;
  agent->speed = initialSpeed;
  MoveTo(kFirstWalkTarget);
}

void PedestrianMovement::OnDisable() {
  if (CrowdManager* crowd = CrowdManager::instance) std::erase(crowd->ActivePeople, &gameObject());
}

void PedestrianMovement::Start() {
  // The delay and the interval are drawn once per pedestrian, so a crowd does not change poses in
  // step.
  InvokeRepeating("RandomIdleAnimation", [this] { RandomIdleAnimation(); }, Random::Range(0.0f, 3.0f),
                  Random::Range(1.0f, 5.0f));
  QueueManager::FireUpdateQueueEvent();
}

void PedestrianMovement::Update() {
  // Read anew each frame, so a change of the city's walking speed reaches pedestrians already on
  // the street.
  RefreshSpeeds();

  if (!wasInStation && PointerTap::Reaches(cam, ray, hit, transform().position())) OnTapped();

  if (isRunning && agent->speed > initialSpeed) {
    // A linear fade: from 12 down to 4 it loses 8 units of speed over slowDownDuration. The last
    // step may undershoot; the next frame then ends the hurry and restores the exact walking
    // speed.
    agent->speed -= Time::deltaTime() * (runSpeed - initialSpeed) / slowDownDuration;
  } else {
    isRunning = false;
  }
  if (!isRunning) agent->speed = initialSpeed;

  if (Arrived()) {
    if (isPatrolling) {
      if (agent->speed != initialSpeed) agent->speed = initialSpeed;
      MoveTo(SetRandomPatrolPoint(transform().position(), kPatrolRadius));
    }
    goingToLinePos = false;
  }

  if (agent->hasPath()) {
    toTarget = agent->steeringTarget() - transform().position();
    turnAngle = motion::Angle(transform().rotation() * motion::kForward, toTarget);
    const float product = turnAngle * agent->speed;
    // Sharper turns and higher speeds get more acceleration: an angle of 90 at speed 4 gives 360.
    // Straight ahead or at a standstill the product is 0, which would leave the agent unable to
    // speed up, so 20 is used.
    agent->acceleration = product != 0 ? product : 20;
  }

  FollowLine();
  if (anim != nullptr) anim->SetFloat("Speed_f", agent->velocity().Magnitude());
}

// Being within the stopping distance is not enough while a path remains: the agent must also have
// come to rest, so one still rolling in does not count as arrived.
bool PedestrianMovement::Arrived() const {
  return !agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance &&
         (!agent->hasPath() || motion::SqrMagnitude(agent->velocity()) == 0);
}

void PedestrianMovement::FollowLine() {
  QueueManager& queue = Queue();
  if (queue.positionList.empty()) {
    // A line with no places to stand in is one it cannot join: once it has got where it was
    // going, it patrols the streets instead of standing there for good.
    if (!isPatrolling && Arrived()) isPatrolling = true;
    if (isPatrolling) GiveUpBlockedPatrolPoint();
    return;
  }
  if (goingToLinePos && queue.CanAddToStation() &&
      Vector3::Distance(transform().position(), queue.positionList.front()) < kLineReach) {
    goingToLinePos = false;
    if (queue.StationPosition != nullptr) MoveTo(queue.StationPosition->position());
    return;
  }
  const std::size_t place = queue.pedsInLineList.size();
  if (goingToLinePos && queue.CanAddToLine() && place < queue.positionList.size()) {
    MoveTo(queue.positionList[place]);
  }
}

void PedestrianMovement::GiveUpBlockedPatrolPoint() {
  // The crowd keeps walkers apart but does not steer them round each other, so two that meet
  // head-on in a narrow street can push against each other for minutes; a new point parts them.
  const Vector3 at = transform().position();
  // Getting farther than kPatrolHeadway from the recorded spot counts as progress and restarts the
  // clock, while shuffling about inside that distance keeps it running. Standing without a path or
  // being stopped by a trigger is not being blocked.
  if (!agent->hasPath() || agent->isStopped() || Vector3::Distance(at, patrolProgressFrom_) > kPatrolHeadway) {
    patrolProgressFrom_ = at;
    patrolBlockedFor_ = 0;
    return;
  }
  patrolBlockedFor_ += Time::deltaTime();
  if (patrolBlockedFor_ < kPatrolPatience) return;
  // The new point gets the full patience before it is given up in turn.
  patrolBlockedFor_ = 0;
  MoveTo(SetRandomPatrolPoint(at, kPatrolRadius));
}

void PedestrianMovement::OnTapped() {
  if (SimulationHooks::haptics != nullptr) SimulationHooks::haptics->Selection();
  DangerZoneBonus::PayIfInZone(isInDangerZone, LiveCity());
  // Each tap restarts the fade from full speed. isPatrolling is left alone, so a patrolling
  // pedestrian runs to the entrance and picks a new patrol point once it arrives.
  agent->speed = runSpeed;
  isRunning = true;
  if (Queue().entrancePosition != nullptr) MoveTo(Queue().entrancePosition->position());
}

void PedestrianMovement::MoveTo(Vector3 point) { agent->SetDestination(point); }

void PedestrianMovement::MoveTo(Vector3 point, float withSpeed) {
  agent->speed = withSpeed;
  agent->SetDestination(point);
}

Vector3 PedestrianMovement::SetRandomPatrolPoint(Vector3 origin, float radius) const {
  // The height of the random point does not matter in the result, which is put at y = 0.5. If no
  // walkable place is found nearby, the pedestrian's own spot is returned; it then counts as
  // arrived and draws again.
  const Vector3 wanted = InsideUnitSphere() * radius + origin;
  NavMeshHit found;
  if (!World::current().system<NavMeshSystem>().SamplePosition(wanted, found, radius)) {
    return {origin.x, 0.5f, origin.z};
  }
  return {found.position.x, 0.5f, found.position.z};
}

void PedestrianMovement::RandomIdleAnimation() {
  if (anim != nullptr) anim->SetInteger("idleNo", Random::Range(0, 9));
}

void PedestrianMovement::OnTriggerEnter(Collider& other) {
  const std::string& tag = other.tag();
  if (tag == "Player") {
    // Holds the agent in place until OnTriggerExit releases it; its destination is not changed
    // here.
    agent->SetStopped(true);
  } else if (tag == "Entrance") {
    if (Queue().CanAddToLine()) {
      goingToLinePos = true;
    } else {
      isPatrolling = true;
    }
  } else if (tag == "StationEnter") {
    QueueManager& queue = Queue();
    // A patrolling pedestrian is turned away even when there is room, and goes back to the yard
    // entrance.
    if (!queue.CanAddToStation() || isPatrolling) {
      if (queue.entrancePosition != nullptr) MoveTo(queue.entrancePosition->position());
    } else {
      wasInStation = true;
      int& inside = LiveCity().Station.CurrentPeopleCountInStation;
      // Saturates so that the count cannot overflow.
      inside = SaturatingAdd(inside, 1);
      gameObject().SetActive(false);
      QueueManager::FireUpdateQueueEvent();
    }
  } else if (tag == "Bus") {
    // Pedestrians that merely walk past a bus are unaffected; only one that has been in the
    // station disappears here.
    if (wasInStation) {
      wasInStation = false;
      isPatrolling = true;
      gameObject().SetActive(false);
    }
  } else if (tag == "DangerZone") {
    isInDangerZone = true;
  }
}

void PedestrianMovement::OnTriggerExit(Collider& other) {
  const std::string& tag = other.tag();
  if (tag == "Player") {
    agent->SetStopped(false);
  } else if (tag == "DangerZone") {
    isInDangerZone = false;
  }
}

}  // namespace omnibus
