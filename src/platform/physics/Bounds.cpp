/*
 * Tests a point or another box against an axis-aligned box one axis at a time, so a single
 * separated axis settles the answer as false.
 */
#include "platform/physics/Bounds.h"

#include <cmath>

namespace omnibus {

bool Bounds::Contains(Vector3 point) const {
  return std::abs(point.x - center.x) <= extents.x && std::abs(point.y - center.y) <= extents.y &&
         std::abs(point.z - center.z) <= extents.z;
}

bool Bounds::Intersects(const Bounds& other) const {
  // Half sizes of 1 and centres 2 apart still intersect, as 2 <= 1 + 1.
  return std::abs(center.x - other.center.x) <= extents.x + other.extents.x &&
         std::abs(center.y - other.center.y) <= extents.y + other.extents.y &&
         std::abs(center.z - other.center.z) <= extents.z + other.extents.z;
}

}  // namespace omnibus
