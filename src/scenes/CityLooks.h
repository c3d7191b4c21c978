#pragma once
// What sets the nine cities apart: their palette, their landmark and a few layout choices. One
// city builder (CityScene.h) makes every city from its row of this table.

#include "platform/core/Vector3.h"
#include "scenes/Look.h"

#include <array>
#include <cstddef>

namespace omnibus {

/// The silhouette of a city's landmark; the renderer draws a Look of shape Tower with this kind
/// as its `detail`.
enum class LandmarkKind {
  LeaningTower = 0,
  HilltopStatue = 1,
  LatticeTower = 2,
  Obelisk = 3,
  GoldenDomes = 4,
  ColumnTemple = 5,
  ClockTower = 6,
  RedMast = 7,
  GateTower = 8,
};

struct CityPalette {
  Colour sky;
  Colour ground;     ///< Lawns and open ground.
  Colour pavement;   ///< The yard and the walkways.
  Colour road;
  Colour marking;    ///< Lane lines and the bus-stop box.
  Colour building;   ///< Town houses.
  Colour roof;
  Colour station;    ///< The station building.
  Colour stationRoof;
  Colour bus;        ///< The ordinary buses.
  Colour tree;
};

struct CityLook {
  CityPalette palette;
  LandmarkKind landmark = LandmarkKind::LeaningTower;
  Vector3 landmarkPosition;  ///< World units, on a lawn behind the town.
  float landmarkHeight = 16; ///< World units.
  /// Town houses on each side of the yard, front to back. [Limit: 1 to 4]
  int houseRows = 3;
  /// Turn of the houses about the vertical, so the streets of each city look their own. Degrees.
  float houseYaw = 0;
  int treeCount = 10;        ///< Trees on the lawns. [Limit: 0 to 24]
};

inline constexpr std::size_t kCityCount = 9;

/// The row of city `index` (0 to kCityCount - 1). Throws std::out_of_range otherwise.
const CityLook& LookOfCity(int index);

}  // namespace omnibus
