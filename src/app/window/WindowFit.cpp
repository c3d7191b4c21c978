#include "app/window/WindowFit.h"

#include <algorithm>
#include <cmath>

namespace omnibus {

WindowSize FitWindow(WindowSize largest, WindowSize room) {
  if (room.width <= 0 || room.height <= 0) return largest;
  const double scale = std::min({1.0, static_cast<double>(room.width) / largest.width,
                                 static_cast<double>(room.height) / largest.height});
  // The side that meets the room comes out whole: the nudge keeps 960 × (740 / 960) from flooring to 739.
  const auto side = [scale](int length) { return std::max(1, static_cast<int>(std::floor(length * scale + 1e-6))); };
  return {side(largest.width), side(largest.height)};
}

}  // namespace omnibus
