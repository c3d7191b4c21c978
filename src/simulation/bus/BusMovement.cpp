/*
 * Runs a stop-and-go cycle on top of a route animation, steering it through playback speed alone.
 * While driving, Update handles taps and lets their boost fade; the animation's events then freeze
 * playback and start the coroutine that calls passengers from the shared station list. Update
 * counts the stop time, resumes playback and schedules the next dispatch through BusManager. Seats
 * sizes both the stop and the call, so the two agree when the events come back to back.
 */
#include "simulation/bus/BusMovement.h"

#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/time/Time.h"
#include "simulation/LiveCity.h"
#include "simulation/bus/BusManager.h"
#include "simulation/hooks/SimulationHooks.h"
#include "simulation/input/PointerTap.h"
#include "simulation/passenger/SimpleNav.h"
#include "simulation/queue/QueueManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace omnibus {

namespace {

std::vector<SimpleNav*>& Station() {
  if (QueueManager::instance == nullptr) {
    throw std::logic_error("BusMovement: no station queue is registered; add a QueueManager to the scene");
  }
  return QueueManager::instance->pedsInStationList;
}

}  // namespace

// At speed 2 the delay is 25 / 2^1.15, about 11.3 s, so doubling the speed more than halves the
// wait.
float BusMovement::NextBusDelay(float busSpeed) {
  return kNextBusTime / std::pow(busSpeed, kNextBusExponent);
}

void BusMovement::Awake() {
  anim = gameObject().GetComponent<Animator>();
  if (anim == nullptr) throw std::logic_error("BusMovement: the bus needs an Animator that plays its route");
  cam = Camera::main();
  anim->BindEvent("StopTheBus", [this] { StopTheBus(); });
  anim->BindEvent("ReadyForPassengers", [this] { ReadyForPassengers(); });
}

// Buses are reused by switching them on again, so the count restarts with each activation.
void BusMovement::OnEnable() {
  CurrentPassengerCount = 0;
  UpdateBusUI();
}

void BusMovement::Start() {
  if (isTutorialBus && !PersistData::LiveGameData().Player.IsTutorialCompleted) {
    GameObject& hand = Instantiate(tutorialHand, &transform());
    // Right after spawning, the local rotation is still the template's; applying it below as a
    // world rotation keeps the bus's own heading out of the hand.
    const Quaternion templateRotation = hand.transform().localRotation;
    hand.transform().SetPosition(transform().position() + Vector3{0, 4, 0});
    hand.transform().SetRotation(templateRotation);
    _tutHand = &hand;
  }
}

void BusMovement::Update() {
  const float busSpeed = LiveCity().Bus.SpeedCurrentVal();
  const float cruise = busSpeed / 5;
  if (!isStopped) {
    if (PointerTap::Reaches(cam, ray, hit, transform().position())) OnTapped(busSpeed);
    if (anim->speed > cruise) {
      // A boost of 0.6 × busSpeed fades to the cruise of 0.2 × busSpeed at busSpeed / 3 per
      // second, which takes 1.2 s whatever the bus speed. A step may land just below cruise; the
      // next frame then sets cruise exactly.
      anim->speed -= Time::deltaTime() * busSpeed / 3;
    } else {
      anim->speed = cruise;
    }
    return;
  }
  if (timer < stopTime) {
    timer += Time::deltaTime();
    return;
  }
  timer = 0;
  isStopped = false;
  anim->speed = cruise;
  SetDriving(true);
  Invoke("SendNewBus", [this] { SendNewBus(); }, NextBusDelay(busSpeed));
}

void BusMovement::OnTapped(float busSpeed) {
  if (isTutorialBus && _tutHand != nullptr && _tutHand->activeInHierarchy()) _tutHand->SetActive(false);
  // The horn marks the start of a press; a held or repeated press during the boost stays quiet.
  if (anim->speed <= busSpeed / 5 && SimulationHooks::sounds != nullptr) {
    SimulationHooks::sounds->PlaySound(StationSound::Horn);
  }
  anim->speed = busSpeed * 0.6f;
  if (SimulationHooks::haptics != nullptr) SimulationHooks::haptics->Selection();
  if (isTutorialBus) {
    PlayerModel& player = PersistData::LiveGameData().Player;
    if (!player.IsTutorialCompleted) player.IsTutorialCompleted = true;
  }
}

int BusMovement::Seats(int waiting) const {
  // The golden bus ignores the city's capacity: 300 waiting gives 200, 120 waiting gives 120.
  if (isGoldenBus) return std::min(waiting, kGoldenBusSeats);
  return std::min(LiveCity().Bus.CapacityCurrentVal(), waiting);
}

void BusMovement::StopTheBus() {
  const int leaving = Seats(static_cast<int>(Station().size()));
  // With 16 seats and 20 waiting, 16 × 0.073 + 1 gives about 2.17 s, while calling them out takes
  // 15 gaps of 0.04 s, or 0.6 s.
  stopTime = static_cast<float>(leaving) * kSecondsPerPassenger + kBaseStopTime;
  anim->speed = 0;
  timer = 0;
  isStopped = true;
  SetDriving(false);
}

void BusMovement::ReadyForPassengers() { AskForPassengers(Seats(static_cast<int>(Station().size()))); }

void BusMovement::AskForPassengers(int count) {
  StartCoroutine(CallPassangers(count));
  if (count > 0 && SimulationHooks::sounds != nullptr) SimulationHooks::sounds->PlaySound(StationSound::Coins);
}

Routine BusMovement::CallPassangers(int count) {
  const int waiting = static_cast<int>(Station().size());
  for (int i = 0; i < waiting; ++i) {
    // The list is fetched afresh after each wait, since it may have changed or emptied in between.
    std::vector<SimpleNav*>& station = Station();
    if (!station.empty()) station.front()->SendThisToBus();
    if (BusManager::instance != nullptr) ++BusManager::instance->PassengerServedThisSession;
    if (SimulationHooks::quests != nullptr) SimulationHooks::quests->OnQuestRelatedEvent();
    if (StationMoneyEffect != nullptr) StationMoneyEffect->Play();
    if (i + 1 >= count) break;  // count may be anything down to the bottom of the int range
    co_await WaitForSeconds{kBoardingSpacing};
  }
}

void BusMovement::PassengerGotIn() {
  ++CurrentPassengerCount;
  UpdateBusUI();
}

void BusMovement::UpdateBusUI() {
  CurrentSeatingText =
      std::to_string(CurrentPassengerCount) + "/" + std::to_string(LiveCity().Bus.CapacityCurrentVal());
}

void BusMovement::SendNewBus() {
  if (BusManager::instance != nullptr) BusManager::instance->SendBus();
}

void BusMovement::SetDriving(bool driving) {
  for (Animator* body : bodyAnimators) {
    if (body != nullptr && body->gameObject().activeInHierarchy()) body->SetBool("isDriving", driving);
  }
}

}  // namespace omnibus
