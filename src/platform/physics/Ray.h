#pragma once
// A half-line in world space, as a camera casts through a screen point.

#include "platform/core/Vector3.h"

namespace omnibus {

struct Ray {
  Vector3 origin;     ///< World units.
  Vector3 direction;  ///< Unit length (Physics::Raycast normalises whatever it is given).

  /// The point `distance` world units along the ray.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace omnibus
