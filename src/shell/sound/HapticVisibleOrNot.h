#pragma once
// Hides the object it sits on at its first frame (the haptics toggle of the settings panel).

#include "platform/core/Behaviour.h"

namespace omnibus {

class HapticVisibleOrNot : public Behaviour {
 public:
  void Start() override;
};

}  // namespace omnibus
