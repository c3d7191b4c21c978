#pragma once
// An axis-aligned box in world space, as colliders report their extent.

#include "platform/core/Vector3.h"

namespace omnibus {

struct Bounds {
  Vector3 center;   ///< World units.
  Vector3 extents;  ///< Half the size along each axis, world units. [Limit: each >= 0]

  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  Vector3 size() const { return extents * 2.0f; }
  /// Inside or on the surface.
  bool Contains(Vector3 point) const;
  /// The boxes overlap or touch.
  bool Intersects(const Bounds& other) const;
};

}  // namespace omnibus
