#pragma once
// Keeps the spawners' passenger pools as large as the station and the buses of the city being
// played can use. The scene's own pools suit a new station; a bigger station would otherwise sit
// part empty and its buses leave with free seats, because every passenger it holds, every one
// running to a bus and every one still walking in is a pool object.
//
// Sizing: the passengers inside the station (its capacity), those called out and running to the
// bus (the bus capacity, but no more than kCalledAtOnce: a call goes out every 0.04 s and a run to
// the kerb takes well under 2 s), and kYardWalkers walking in or waiting in the yard. The yard
// share stays fixed because the walkers are what a frame pays for; the station's share is
// switched off and costs nothing. At the top capacities (500 and 500) that is 650 passengers.
//
// The pools only grow, in batches, from this behaviour's Update (never inside the physics step
// that lets a passenger into the station): when the scene starts from the saved levels and
// whenever an upgrade raises the station capacity, the station grade or the bus capacity.

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"
#include "platform/events/Subscription.h"

namespace omnibus {

class CrowdManager;

class PassengerPool : public Behaviour {
 public:
  static constexpr int kCalledAtOnce = 50;   ///< Passengers on their way to a bus at one time.
  static constexpr int kYardWalkers = 100;   ///< Passengers walking in or waiting outside.
  static constexpr int kMostCapacity = 500;  ///< Station and bus capacity never exceed this.

  CrowdManager* Crowd = nullptr;  ///< Whose spawners' pools grow; the scene sets it.
  /// One new passenger, inactive and ready for a spawner; the scene's own passenger.
  Prefab PassengerTemplate;

  /// Passengers all pools together should hold for these capacities (each clamped to
  /// 0 ... kMostCapacity).
  static int Needed(int stationCapacity, int busCapacity);
  /// Passengers all pools hold now.
  int held() const;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  void Remeasure();
  void Grow();

  int wanted_ = 0;
  Subscription queueChanged_;
  Subscription busCapacityChanged_;
};

}  // namespace omnibus
