#pragma once

#include <string>

namespace omnibus {

/// An optional building of a city (gas tanks, bank, food stall, billboard, trees, decorations).
struct BuildingModel {
  std::string Name;
  double Cost = 0;  ///< Price in money.
  bool IsUnlocked = false;
};

}  // namespace omnibus
