/*
 * Takes a passenger from a random waiting spot through the station to a bus, with waitingInArea
 * and wasInStation marking its stage. Update detects arrival at the spot and steers it to the
 * station while the queue has room. EnterStation lists it and deactivates it; SendThisToBus
 * reactivates it at the exit and collects the fare. Touching a bus then clears both flags and
 * deactivates it, which makes it idle for the pool again. Taps make passengers run while they have
 * not yet reached their waiting spot.
 */
#include "simulation/passenger/SimpleNav.h"

#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "progression/statistics/PlayStatistics.h"
#include "simulation/LiveCity.h"
#include "simulation/bus/BusMovement.h"
#include "simulation/crowd/CrowdManager.h"
#include "simulation/crowd/PeopleSmiley.h"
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

NavAgent& RequireAgent(NavAgent* agent) {
  if (agent == nullptr) throw std::logic_error("SimpleNav: the passenger needs a NavAgent on its object");
  return *agent;
}

// Every walker reads the walking speed each frame, and it is a power of the level: it is worked
// out again only when the level or its tuning changes.
float WalkingSpeed(const NewPeopleModel& people) {
  struct Worked {
    int level = 0;
    float base = 0;
    double increase = 0;
    float speed = 0;
    bool done = false;
  };
  // One entry serves all passengers. The done flag forces the first calculation, since zero level
  // and tuning could match the initial fields.
  static Worked worked;
  const PeopleParameters& p = people.Parameters;
  if (!worked.done || worked.level != people.SpeedLevel || worked.base != p.SpeedBaseVal ||
      worked.increase != p.SpeedValIncrease) {
    worked = {people.SpeedLevel, p.SpeedBaseVal, p.SpeedValIncrease, people.SpeedCurrentVal(), true};
  }
  return worked.speed;
}

QueueManager& Queue() {
  if (QueueManager::instance == nullptr) {
    throw std::logic_error("SimpleNav: no station queue is registered; add a QueueManager to the scene");
  }
  return *QueueManager::instance;
}

}  // namespace

void SimpleNav::Awake() {
  agent = gameObject().GetComponent<NavAgent>();
  anim = gameObject().GetComponent<Animator>();
  smiley_ = gameObject().GetComponent<PeopleSmiley>();
  cam = Camera::main();
  initialSpeed = RequireAgent(agent).speed;
}

void SimpleNav::OnEnable() {
  // The station can take in a passenger that stands stopped in the line (the trigger runs before
  // Update resumes it); whether it comes back out to a bus or from the pool, it walks again.
  RequireAgent(agent).SetStopped(false);
  agent->speed = initialSpeed;
  if (CrowdManager::instance != nullptr) CrowdManager::instance->ActivePeople.push_back(&gameObject());
  // The flag is still true when SendThisToBus reactivates a passenger, which then receives the bus
  // point as its destination instead of a waiting spot.
  if (!wasInStation) agent->SetDestination(RandomWaitingPosition());
}

void SimpleNav::OnDisable() {
  if (CrowdManager* crowd = CrowdManager::instance) std::erase(crowd->ActivePeople, &gameObject());
}

void SimpleNav::Start() {
  // The random delay and interval keep the crowd from changing idle animations in step.
  InvokeRepeating("RandomIdleAnimation", [this] { RandomIdleAnimation(); }, Random::Range(0.0f, 3.0f),
                  Random::Range(1.0f, 5.0f));
  if (isTutorialPassenger && !PersistData::LiveGameData().Player.IsTutorialCompleted) {
    GameObject& hand = Instantiate(tutorialHand, &transform());
    // The local rotation is reapplied below as a world rotation, so the hand's initial facing does
    // not depend on where the passenger is turned.
    const Quaternion templateRotation = hand.transform().localRotation;
    hand.transform().SetPosition(agent->transform().position() + Vector3{0, 3, 0});
    hand.transform().SetRotation(templateRotation);
    _tutHand = &hand;
  }
}

void SimpleNav::Update() {
  NewCityModel& city = LiveCity();
  // Replaces the agent's speed stored in Awake, so a speed upgrade reaches passengers already
  // walking.
  initialSpeed = WalkingSpeed(city.People);
  runSpeed = 5 * initialSpeed;

  // Arrival needs a finished path calculation, a remaining distance within the stopping distance,
  // and either no path or hardly any movement. The 0.1 is compared with a squared speed, so moving
  // slower than about 0.32 units per second counts as standing.
  if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance &&
      (!agent->hasPath() || motion::SqrMagnitude(agent->velocity()) <= 0.1f) && !waitingInArea &&
      !wasInStation) {
    waitingInArea = true;
  }

  // Repeats every frame while waiting, so a passenger stopped by a full station resumes once there
  // is room. The roll for an angry face is likewise made per frame.
  if (waitingInArea && !wasInStation) {
    QueueManager& queue = Queue();
    if (queue.CanAddToStation()) {
      agent->SetStopped(false);
      if (queue.StationPosition != nullptr) agent->SetDestination(queue.StationPosition->position());
    } else {
      agent->SetStopped(true);
      if (Random::value() < kAngryChance && smiley_ != nullptr) {
        smiley_->InstantiateSmiley(PeopleSmiley::SmileyVer::Angry, transform(), kFaceOffset);
      }
    }
  }

  if (PointerTap::Reaches(cam, ray, hit, transform().position())) OnTapped();

  if (isRunning) {
    if (agent->speed > initialSpeed) {
      // Example: initialSpeed 2 gives runSpeed 10, and a slowDownDuration of 4 takes off 2 per
      // second, so a tapped run lasts about 4 seconds. SendThisToBus starts at 20 and needs about
      // 9.
      agent->speed -= Time::deltaTime() * (runSpeed - initialSpeed) / slowDownDuration;
    } else {
      isRunning = false;
    }
  }
  // Also corrects the last slowdown step, which can end below the walking speed.
  if (!isRunning) agent->speed = initialSpeed;

  if (anim != nullptr) anim->SetFloat("Speed_f", agent->velocity().Magnitude());
}

void SimpleNav::OnTapped() {
  if (isTutorialPassenger && _tutHand != nullptr && _tutHand->activeInHierarchy()) _tutHand->SetActive(false);
  // Boarding clears this flag, so a passenger called out of the line after waiting still ignores
  // taps on its way to the bus.
  if (waitingInArea) return;
  // A held pointer gets here every frame; testing isRunning before it is set limits the happy-face
  // roll to the start of a run.
  if (!isRunning && Random::value() < kHappyChance && smiley_ != nullptr) {
    smiley_->InstantiateSmiley(PeopleSmiley::SmileyVer::Happy, transform(), kFaceOffset);
  }
  if (SimulationHooks::haptics != nullptr) SimulationHooks::haptics->LightImpact();
  DangerZoneBonus::PayIfInZone(isInDangerZone, LiveCity());
  agent->speed = runSpeed;
  isRunning = true;
}

Vector3 SimpleNav::RandomWaitingPosition() const {
  if (WaitingArea == nullptr) {
    throw std::logic_error("SimpleNav: set WaitingArea to the box of the waiting area");
  }
  const Bounds area = WaitingArea->bounds();
  const Vector3 low = area.min();
  const Vector3 high = area.max();
  const float x = Random::Range(low.x, high.x);
  const float z = Random::Range(low.z, high.z);
  // Only x and z come from the box; the height is fixed.
  return {x, 0.5f, z};
}

void SimpleNav::RandomIdleAnimation() {
  if (anim != nullptr) anim->SetInteger("idleNo", Random::Range(0, 9));
}

void SimpleNav::OnTriggerStay(Collider& other) {
  if (other.tag() == "StationEnter" && !wasInStation) EnterStation();
}

void SimpleNav::EnterStation() {
  QueueManager& queue = Queue();
  // Checked again on arrival, because others may have taken the last place during the walk.
  if (!queue.CanAddToStation()) {
    agent->SetDestination(RandomWaitingPosition());
    return;
  }
  // Set before deactivation, since PeopleSpawner treats an inactive passenger without this flag as
  // free to respawn.
  wasInStation = true;
  queue.pedsInStationList.push_back(this);
  int& inside = LiveCity().Station.CurrentPeopleCountInStation;
  inside = SaturatingAdd(inside, 1);
  gameObject().SetActive(false);
  QueueManager::FireUpdateQueueEvent();
}

void SimpleNav::OnTriggerEnter(Collider& other) {
  // Only passengers called out of the station board; one brushing past a bus on its way in is
  // ignored.
  if (other.tag() != "Bus" || !wasInStation) return;
  wasInStation = false;
  waitingInArea = false;
  gameObject().SetActive(false);
  if (BusMovement* bus = other.gameObject().GetComponent<BusMovement>()) bus->PassengerGotIn();
}

void SimpleNav::SendThisToBus() {
  QueueManager& queue = Queue();
  if (auto at = std::find(queue.pedsInStationList.begin(), queue.pedsInStationList.end(), this);
      at != queue.pedsInStationList.end()) {
    queue.pedsInStationList.erase(at);
  }
  // Moved while still inactive, so the passenger reappears at the exit rather than where it went
  // in.
  if (queue.StationExit != nullptr) transform().SetPosition(queue.StationExit->position());
  gameObject().SetActive(true);
  // The run has to be set up after activation, because OnEnable resets the agent's speed to
  // initialSpeed.
  isRunning = true;
  agent->speed = runSpeed * 2;
  if (queue.BusPoint != nullptr) agent->SetDestination(queue.BusPoint->position());
  NewCityModel& city = LiveCity();
  city.Station.CurrentPeopleCountInStation = SaturatingAdd(city.Station.CurrentPeopleCountInStation, -1);
  const double ticket = city.Bus.TicketCurrentProfit();
  // The fare is credited when the passenger is called out, not when it boards.
  LiveEconomy().AddToBalance(ticket, true);
  PlayStatistics::TicketPaid(city.Id, ticket);
  // Fired last, so listeners see the shortened list, the new count and the paid fare.
  QueueManager::FireUpdateQueueEvent();
}

}  // namespace omnibus
