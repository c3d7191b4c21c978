/*
 * Sends the plane across the canvas again and again from one endless coroutine, with a random
 * pause between flights.
 */
#include "rewards/airdrop/PlaneFlight.h"

#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"

namespace omnibus {

void PlaneFlight::Start() {
  if (Plane == nullptr) return;
  Plane->SetActive(false);
  StartCoroutine(Flights());
}

Routine PlaneFlight::Flights() {
  co_await WaitForSeconds{firstFlightDelay};
  while (true) {
    // Looked up for each flight, so a resized canvas counts from the next one.
    const Canvas* canvas = CanvasOf(*Plane);
    const float width = canvas != nullptr ? canvas->rootRect().width : 1080;
    Vector3& at = Plane->transform().localPosition;
    Tween::Cancel(*Plane);
    // With a width of 1080 and a margin of 100, the plane flies from -100 to 1180 and keeps its
    // height.
    at.x = -edgeMargin;
    Plane->SetActive(true);
    Tween::Move(*Plane, {width + edgeMargin, at.y, at.z}, flightTime).SetEase(Ease::Linear);
    co_await WaitForSeconds{flightTime};
    Plane->SetActive(false);
    co_await WaitForSeconds{Random::Range(minPause, maxPause)};
  }
}

}  // namespace omnibus
