#pragma once
// One pooled coin or gem icon of the flying-coin overlay: activated, it pops up on the screen,
// flies into its counter and shrinks away there, which hands it back to the pool.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/tween/Tween.h"

namespace omnibus {

class Transform;

/// Needs a RectTransform on its own object, anchored at the centre of the overlay layer it lies
/// on (CoinSpawner.h), so that its local position counts from the screen's centre. Busy from its
/// activation until its shrink ends; nothing else may move or hide it meanwhile.
class CoinToMeter : public Behaviour {
 public:
  /// The random spot of a burst: a whole number of canvas units from the overlay's centre, x in
  /// [kRandomMinX, kRandomMaxX), y in [kRandomMinY, kRandomMaxY). At the 1080 x 1920 reference
  /// the y range runs from near the bottom edge to a little above the middle; x reaches 60 units
  /// past either side edge of a portrait screen, so an icon drawn there starts half outside.
  static constexpr int kRandomMinX = -600;
  static constexpr int kRandomMaxX = 600;
  static constexpr int kRandomMinY = -900;
  static constexpr int kRandomMaxY = 200;
  /// How far from SpawnPoint an icon of a positioned burst may appear, either way. Canvas units.
  static constexpr float kSpawnPointSpread = 1;
  static constexpr float kGrowSeconds = 0.4f;      ///< Game seconds, ease-out-circular.
  static constexpr float kFlightDelaySeconds = 0.6f;  ///< From the activation to the take-off.
  static constexpr float kShrinkSeconds = 0.2f;    ///< At the counter.

  Vector3 grownScale{1, 1, 1};  ///< The local scale it grows to.
  /// The counter it flies to; a widget, whose rectangle's centre it lands on (followed if it
  /// moves). Must outlive the flight.
  Transform* moveTo = nullptr;
  float moveTime = 0.8f;  ///< Game seconds of the flight. [Limit: >= 0]
  Ease moveEaseType = Ease::InOutSine;
  Ease stickToTargetEaseType = Ease::OutQuad;  ///< Of the shrink at the counter.
  /// Where moveTo's centre stood on the canvas when the icon was activated. Canvas units;
  /// recorded only.
  Vector3 target;
  /// Appear at a random spot (true) or around SpawnPoint (false).
  bool randomSpawnPos = true;
  /// The local position to appear around when randomSpawnPos is false: canvas units from the
  /// overlay's centre.
  Vector3 SpawnPoint;

  /// The next activation appears around `position` (overlay space, as SpawnPoint).
  void SetSpawnPoint(Vector3 position);

  /// Places the icon, then grows it, flies it to moveTo after kFlightDelaySeconds and shrinks
  /// it there; the shrink's end deactivates it.
  void OnEnable() override;

 private:
  /// moveTo's centre on the canvas (its local position when it has no rectangle).
  Vector3 CounterPoint() const;
  /// The local position that puts the icon on moveTo's centre now.
  Vector3 Destination() const;
};

}  // namespace omnibus
