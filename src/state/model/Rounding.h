#pragma once
// Float-to-int steps of the formulas, and steps of the counts kept in the state. Levels and counts
// can be anything a save file or a designer sets, so every conversion and step saturates at the
// int range instead of overflowing.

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

/// value + step, held at the ends of the int range.
inline int SaturatingAdd(int value, int step) {
  int sum = 0;
  if (!__builtin_add_overflow(value, step, &sum)) return sum;
  return step > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

/// The value while it is below the cap, else the cap (a value that is not a number gives the cap).
template <class T>
constexpr T MinCap(T value, T cap) {
  return value < cap ? value : cap;
}

}  // namespace omnibus
