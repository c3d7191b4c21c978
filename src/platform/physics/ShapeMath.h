#pragma once
// Vector helpers shared by the collider shapes and the overlap tests.

#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

#include <cmath>

namespace omnibus::shape {

inline float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vector3 Abs(Vector3 v) { return {std::abs(v.x), std::abs(v.y), std::abs(v.z)}; }

inline Vector3 Times(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

/// The object's own scale times its ancestors', axis by axis, made positive.
inline Vector3 AccumulatedScale(const Transform& transform) {
  Vector3 scale{1, 1, 1};
  for (const Transform* t = &transform; t; t = t->parent()) scale = Times(scale, t->localScale);
  return Abs(scale);
}

}  // namespace omnibus::shape
