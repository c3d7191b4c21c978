#pragma once
// Ray casts against the current World's colliders.

#include "platform/physics/Ray.h"
#include "platform/core/Vector3.h"

#include <limits>

namespace omnibus {

class Collider;

struct RaycastHit {
  Vector3 point;                ///< Where the ray enters the collider, world units.
  float distance = 0;           ///< From the ray's origin to `point`, world units.
  Collider* collider = nullptr;  ///< The collider hit.
};

struct Physics {
  /// The nearest collider the ray enters within `maxDistance`, among every collider that
  /// participates (Collider::participates), triggers and solids alike; on equal distances the
  /// one created first. A collider the ray starts inside is not hit. Fills `hit` only when it
  /// returns true. Throws std::invalid_argument when the direction is zero or maxDistance is
  /// negative or NaN, std::logic_error without a World.
  static bool Raycast(const Ray& ray, RaycastHit& hit,
                      float maxDistance = std::numeric_limits<float>::infinity());
};

}  // namespace omnibus
