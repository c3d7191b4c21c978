#pragma once
// One bus on its route. The route is an animation: the bus controls only its playback speed, and
// the animation calls StopTheBus and then ReadyForPassengers at the stop. At the stop the bus
// halts for n × 0.073 + 1 s while the first n passengers of the station are called out, one
// every 0.04 s; then it drives on and schedules the next bus. A tap speeds a driving bus up.
//
// Configure the fields before the object is first activated; the object needs an Animator that
// plays the route.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"
#include "platform/routine/Routine.h"

#include <string>
#include <vector>

namespace omnibus {

class Animator;
class Camera;
class PlayableEffect;

class BusMovement : public Behaviour {
 public:
  static constexpr float kSecondsPerPassenger = 0.073f;  ///< Stop time added per passenger.
  static constexpr float kBaseStopTime = 1;              ///< Seconds.
  static constexpr float kBoardingSpacing = 0.04f;       ///< Game seconds between called passengers.
  static constexpr int kGoldenBusSeats = 200;
  static constexpr float kNextBusTime = 25;              ///< Seconds at bus speed 1.
  static constexpr float kNextBusExponent = 1.15f;

  RaycastHit hit;
  Ray ray;
  Camera* cam = nullptr;
  Animator* anim = nullptr;                  ///< Plays the route; its speed moves the bus.
  PlayableEffect* StationMoneyEffect = nullptr;  ///< Played once per passenger called out.
  Prefab tutorialHand;                       ///< The marker shown above the tutorial's bus.
  GameObject* _tutHand = nullptr;
  bool isTutorialBus = false;
  bool isGoldenBus = false;
  std::string CurrentSeatingText;            ///< The seat counter shown on the bus: "count/capacity".
  int CurrentPassengerCount = 0;             ///< Passengers in on this trip.
  std::vector<Animator*> bodyAnimators;      ///< The bodies' animators (wheels, driving pose).
  bool isStopped = false;
  float stopTime = 0;                        ///< Seconds this stop lasts.
  float timer = 0;                           ///< Seconds spent at the stop so far.

  /// Called by the route animation on arriving at the stop: halts and sets the stop time.
  void StopTheBus();
  /// Called by the route animation right after StopTheBus: calls the passengers out.
  void ReadyForPassengers();
  /// Starts calling `count` passengers out; the coins sound plays when there is any.
  void AskForPassengers(int count);
  /// A passenger got on.
  void PassengerGotIn();
  void UpdateBusUI();
  void SendNewBus();

  /// Game seconds from a departure to the next dispatch, at bus speed `busSpeed`.
  static float NextBusDelay(float busSpeed);

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;

 private:
  Routine CallPassangers(int count);
  /// How many passengers this bus takes out of a station holding `waiting`.
  int Seats(int waiting) const;
  void SetDriving(bool driving);
  void OnTapped(float busSpeed);
};

}  // namespace omnibus
