#pragma once
// How finely to cut round shapes into straight edges, by their size on screen: a hand or a line's
// cap a few pixels across needs a handful of sides, a large badge many. Every vertex costs the
// software rasteriser, so nothing is cut finer than the eye can tell.

#include <algorithm>
#include <cmath>
#include <numbers>

namespace omnibus {

/// Sides for a circle of `radius` pixels whose straight edges stray at most a third of a pixel
/// from the true curve. [Limit: 4 to 48]
inline int CircleSides(float radius) {
  constexpr float kTolerance = 0.33f;  // Pixels.
  if (!(radius > kTolerance)) return 4;
  const float sides = std::numbers::pi_v<float> / std::acos(1 - kTolerance / radius);
  return std::clamp(static_cast<int>(std::ceil(std::min(sides, 48.0f))), 4, 48);
}

/// Segments for an arc of `radius` pixels spanning `angle` radians, to the same tolerance.
/// [Limit: 2 to 48]
inline int ArcSides(float radius, float angle) {
  const float share = std::fabs(angle) / (2 * std::numbers::pi_v<float>);
  return std::clamp(static_cast<int>(std::ceil(static_cast<float>(CircleSides(radius)) * share)), 2, 48);
}

}  // namespace omnibus
