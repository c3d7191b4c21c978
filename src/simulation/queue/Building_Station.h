#pragma once
// The station building shown in the yard. Each grade is its own object; whichever is enabled
// hands its entrance and exit to the station queue, so passengers always use the building the
// player sees.

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace omnibus {

class Building_Station : public Behaviour {
 public:
  Transform* EnterPoint = nullptr;  ///< Becomes the queue's StationPosition.
  Transform* ExitPoint = nullptr;   ///< Becomes the queue's StationExit.

  void OnEnable() override;
};

}  // namespace omnibus
