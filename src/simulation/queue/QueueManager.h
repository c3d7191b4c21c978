#pragma once
// The station's waiting places: the scene points passengers walk to, the passengers inside the
// station in the order they came in, and the two room checks every agent asks before it queues
// or enters. The queue never moves agents itself; they add and remove themselves.

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"
#include "platform/events/Notification.h"

#include <vector>

namespace omnibus {

class SimpleNav;

/// The first live object registers itself as `instance`; a later one is left in place but ignored.
class QueueManager : public Behaviour {
 public:
  /// The waiting counts or the capacities may have changed; the station counter redraws.
  static inline Notification OnUpdateQueue;

  Transform* BusPoint = nullptr;          ///< Where a passenger called to the bus runs to.
  Transform* StationPosition = nullptr;   ///< Inside the entrance; follows the station building shown.
  Transform* StationExit = nullptr;       ///< Where a called passenger reappears; follows the building.
  Transform* entrancePosition = nullptr;  ///< The yard entrance, for the pedestrians.
  std::vector<Vector3> positionList;      ///< Line places; nothing fills it.
  /// Passengers inside the station, first in first out; the front one boards next.
  std::vector<SimpleNav*> pedsInStationList;
  /// Passengers standing in the outdoor line; no agent joins it, so it stays empty.
  std::vector<SimpleNav*> pedsInLineList;

  static inline QueueManager* instance = nullptr;

  /// Room in the outdoor line: the registered instance's line count is below the queue
  /// capacity of the city being played.
  bool CanAddToLine() const;
  /// Room in the station: the registered instance's station count is strictly below the station
  /// capacity of the city being played. Throws std::logic_error without a registered instance.
  bool CanAddToStation() const;
  /// Raises OnUpdateQueue (nothing happens without listeners).
  static void FireUpdateQueueEvent();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static const QueueManager& Registered();
};

}  // namespace omnibus
