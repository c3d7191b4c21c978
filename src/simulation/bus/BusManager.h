#pragma once
// Dispatches the buses: the first one 8 s of game time after the scene starts, then one for
// every departure (each bus schedules the next as it leaves the stop), and the golden bus once
// its advert has been watched.

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

#include <vector>

namespace omnibus {

/// The first live object registers itself as `instance`; a later one is left in place but ignored.
class BusManager : public Behaviour {
 public:
  static constexpr float kFirstBusDelay = 8;  ///< Game seconds from the first frame.

  GameObject* GoldenBus = nullptr;    ///< Outside the pool; sent only when queued.
  std::vector<GameObject*> BusPool;   ///< The ordinary buses.
  static inline BusManager* instance = nullptr;
  /// Passengers called out to buses since the scene started; quests read and reset it.
  int PassengerServedThisSession = 0;
  bool isGoldenBusInQueue = false;    ///< The next dispatch sends the golden bus.

  /// Sends the golden bus if it is queued, else the first pool bus not on the road; nothing
  /// when every bus is out.
  void SendBus();
  /// Asks for the advert whose reward queues the golden bus.
  void AskForGoldenBus();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
};

}  // namespace omnibus
