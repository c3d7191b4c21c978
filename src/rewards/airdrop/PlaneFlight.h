#pragma once
// The air-drop plane crossing the sky over the town now and then, on game time, with the
// button that opens the air drop: a first flight soon after the city starts, then one after a
// random pause each time.

#include "platform/core/Behaviour.h"

namespace omnibus {

class GameObject;

/// Put it on an object that stays active (the flights are its routine). The plane is shown only
/// while it flies, from beyond the screen's left edge to beyond its right one.
class PlaneFlight : public Behaviour {
 public:
  /// A widget anchored at the left edge of a screen-wide parent; its y stays as placed. Not owned.
  GameObject* Plane = nullptr;
  float firstFlightDelay = 45;   ///< Game seconds from the start to the first take-off. [Limit: >= 0]
  float minPause = 60;           ///< Game seconds from a landing to the next take-off. [Limit: >= 0]
  float maxPause = 120;          ///< [Limit: >= minPause]
  float flightTime = 12;         ///< Game seconds across the screen. [Limit: > 0]
  float edgeMargin = 160;        ///< Canvas units beyond either edge where it appears and leaves.

  /// Hides the plane and starts the flights.
  void Start() override;

 private:
  Routine Flights();
};

}  // namespace omnibus
