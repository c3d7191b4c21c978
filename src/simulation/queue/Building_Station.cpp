/*
 * Hands this building's entrance and exit to the registered queue on each enable; without a queue
 * it does nothing.
 */
#include "simulation/queue/Building_Station.h"

#include "simulation/queue/QueueManager.h"

namespace omnibus {

void Building_Station::OnEnable() {
  QueueManager* queue = QueueManager::instance;
  if (queue == nullptr) return;
  queue->StationPosition = EnterPoint;
  queue->StationExit = ExitPoint;
}

}  // namespace omnibus
