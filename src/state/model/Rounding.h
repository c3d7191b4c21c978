#pragma once
// Float-to-int steps of the formulas. Levels can be anything a save file or a designer sets, so
// every conversion saturates at the int range instead of overflowing.

#include <cmath>
#include <cstdint>
#include <limits>

namespace omnibus {

inline int ClampToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

inline int FloorToInt(float value) { return ClampToInt(std::floor(static_cast<double>(value))); }
inline int CeilToInt(float value) { return ClampToInt(std::ceil(static_cast<double>(value))); }

/// The value while it is below the cap, else the cap (a value that is not a number gives the cap).
template <class T>
constexpr T MinCap(T value, T cap) {
  return value < cap ? value : cap;
}

}  // namespace omnibus
