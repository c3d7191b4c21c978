/*
 * Plays the icon's whole show from OnEnable: it is placed at scale zero, then tweens grow it, fly
 * it and shrink it, and the last one deactivates the object. The flight takes Destination as a
 * callback rather than a fixed point, so it can follow a counter that moves.
 */
#include "rewards/coins/CoinToMeter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/random/Random.h"
#include "platform/ui/RectTransform.h"

namespace omnibus {

void CoinToMeter::SetSpawnPoint(Vector3 position) {
  // OnEnable reads both fields, so call this before activating the icon.
  randomSpawnPos = false;
  SpawnPoint = position;
}

Vector3 CoinToMeter::CounterPoint() const {
  if (moveTo == nullptr) return transform().localPosition;
  if (const auto* rect = moveTo->gameObject().GetComponent<RectTransform>()) {
    const Vector2 centre = rect->canvasRect().Center();
    return {centre.x, centre.y, 0};
  }
  return moveTo->localPosition;
}

Vector3 CoinToMeter::Destination() const {
  const Vector3 counter = CounterPoint();
  const auto* rect = gameObject().GetComponent<RectTransform>();
  if (rect == nullptr || moveTo == nullptr || moveTo->gameObject().GetComponent<RectTransform>() == nullptr) {
    return counter;
  }
  const Vector2 local = rect->AnchoredPositionAt({counter.x, counter.y});
  return {local.x, local.y, 0};
}

void CoinToMeter::OnEnable() {
  target = CounterPoint();
  if (randomSpawnPos) {
    const int x = Random::Range(kRandomMinX, kRandomMaxX);
    const int y = Random::Range(kRandomMinY, kRandomMaxY);
    transform().localPosition = {static_cast<float>(x), static_cast<float>(y), 0};
  } else {
    const float a = Random::Range(-kSpawnPointSpread, kSpawnPointSpread);
    const float b = Random::Range(-kSpawnPointSpread, kSpawnPointSpread);
    transform().localPosition = SpawnPoint + Vector3{a, b, 0};
  }
  transform().localScale = {0, 0, 0};
  GameObject& icon = gameObject();
  // Tweens left from an earlier activation would otherwise go on changing the icon alongside the
  // new ones.
  Tween::Cancel(icon);
  Tween::Scale(icon, grownScale, kGrowSeconds).SetEase(Ease::OutCirc);
  // With the default moveTime the icon is full size at 0.4 s, takes off at 0.6 s, lands at 1.4 s
  // and is gone at 1.6 s.
  Tween::MoveFollow(icon, [this] { return Destination(); }, moveTime)
      .SetEase(moveEaseType)
      .SetDelay(kFlightDelaySeconds)
      .OnComplete([this, &icon] {
        Tween::Scale(icon, {0, 0, 0}, kShrinkSeconds).SetEase(stickToTargetEaseType).OnComplete([&icon] {
          icon.SetActive(false);
        });
      });
}

}  // namespace omnibus
