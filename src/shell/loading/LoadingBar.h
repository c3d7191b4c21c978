#pragma once
// The loading screen's bar: fills over the time the loading screen is held, so the player sees
// the city coming.

#include "platform/core/Behaviour.h"

namespace omnibus {

class ProgressBar;

class LoadingBar : public Behaviour {
 public:
  ProgressBar* bar = nullptr;  ///< Filled from 0 to 1. [Limit: not empty]
  float seconds = 5;           ///< Game seconds to full. [Limit: > 0]

  void Update() override;

 private:
  float elapsed_ = 0;
};

}  // namespace omnibus
