/*
 * Keeps the appearance of the cities as a constant table and hands out one row by index after a
 * range check. The position of a row is the city's index, so reordering rows gives existing cities
 * another look. Values are matched by position: eleven colours in the order of CityPalette, then
 * landmark kind, place and height, house rows, house yaw and tree count. The first row thus has a
 * leaning tower 18 high, 3 rows of houses without a turn and 10 trees. A row left out would still
 * compile and leave the last city with default values.
 */
#include "scenes/CityLooks.h"

#include <stdexcept>
#include <string>

namespace omnibus {
namespace {

// Maps 0 to 255 onto 0 to 1 and sets full opacity: 255 becomes 1 and 51 becomes 0.2. Nothing is
// clamped, so the arguments have to be in range.
constexpr Colour Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1}; }

// Warm, bright toy-town colours, one mood per city.
// clang-format off
const std::array<CityLook, kCityCount> kLooks{{
  {{Rgb(158, 214, 245), Rgb(142, 201, 105), Rgb(236, 222, 196), Rgb(92, 96, 110), Rgb(250, 246, 232),
    Rgb(238, 190, 140), Rgb(196, 92, 70), Rgb(246, 231, 200), Rgb(205, 85, 60), Rgb(247, 196, 58), Rgb(84, 160, 80)},
   LandmarkKind::LeaningTower, {-22, 0, 46}, 18, 3, 0, 10},
  {{Rgb(120, 205, 240), Rgb(102, 190, 96), Rgb(240, 214, 170), Rgb(84, 90, 100), Rgb(255, 240, 200),
    Rgb(250, 170, 120), Rgb(60, 150, 140), Rgb(255, 236, 190), Rgb(40, 160, 130), Rgb(255, 140, 60), Rgb(50, 150, 70)},
   LandmarkKind::HilltopStatue, {20, 0, 50}, 20, 2, 8, 16},
  {{Rgb(176, 206, 236), Rgb(150, 196, 120), Rgb(230, 220, 205), Rgb(96, 98, 116), Rgb(250, 250, 245),
    Rgb(232, 214, 186), Rgb(90, 104, 130), Rgb(240, 232, 215), Rgb(70, 90, 140), Rgb(70, 130, 210), Rgb(96, 150, 90)},
   LandmarkKind::LatticeTower, {24, 0, 44}, 24, 4, 0, 8},
  {{Rgb(166, 210, 250), Rgb(134, 190, 110), Rgb(226, 226, 220), Rgb(86, 92, 104), Rgb(255, 255, 255),
    Rgb(214, 200, 186), Rgb(160, 60, 60), Rgb(246, 246, 240), Rgb(60, 80, 140), Rgb(220, 60, 60), Rgb(70, 140, 80)},
   LandmarkKind::Obelisk, {0, 0, 52}, 22, 3, 0, 14},
  {{Rgb(190, 220, 250), Rgb(130, 186, 96), Rgb(236, 228, 204), Rgb(90, 94, 104), Rgb(255, 234, 120),
    Rgb(246, 236, 206), Rgb(70, 130, 190), Rgb(250, 244, 226), Rgb(230, 180, 50), Rgb(60, 120, 200), Rgb(80, 150, 70)},
   LandmarkKind::GoldenDomes, {-20, 0, 48}, 16, 3, -6, 12},
  {{Rgb(136, 200, 250), Rgb(170, 196, 110), Rgb(244, 236, 214), Rgb(100, 100, 104), Rgb(255, 250, 236),
    Rgb(248, 246, 238), Rgb(60, 110, 180), Rgb(252, 250, 244), Rgb(40, 100, 170), Rgb(40, 150, 220), Rgb(110, 150, 70)},
   LandmarkKind::ColumnTemple, {18, 0, 48}, 12, 2, 4, 9},
  {{Rgb(178, 196, 216), Rgb(116, 170, 96), Rgb(214, 208, 200), Rgb(74, 78, 90), Rgb(255, 230, 90),
    Rgb(176, 110, 90), Rgb(70, 70, 84), Rgb(226, 214, 196), Rgb(140, 50, 50), Rgb(214, 40, 40), Rgb(60, 120, 70)},
   LandmarkKind::ClockTower, {-24, 0, 44}, 22, 4, 0, 11},
  {{Rgb(200, 222, 250), Rgb(150, 200, 130), Rgb(236, 232, 226), Rgb(80, 84, 96), Rgb(250, 250, 250),
    Rgb(240, 240, 236), Rgb(220, 80, 90), Rgb(248, 246, 246), Rgb(210, 60, 70), Rgb(120, 200, 120), Rgb(230, 150, 170)},
   LandmarkKind::RedMast, {22, 0, 50}, 26, 4, 10, 13},
  {{Rgb(206, 214, 226), Rgb(150, 180, 100), Rgb(230, 214, 186), Rgb(88, 84, 90), Rgb(255, 220, 120),
    Rgb(200, 70, 60), Rgb(230, 170, 40), Rgb(240, 220, 190), Rgb(190, 50, 40), Rgb(250, 200, 40), Rgb(70, 130, 70)},
   LandmarkKind::GateTower, {0, 0, 50}, 14, 3, 0, 15},
}};
// clang-format on

}  // namespace

// The reference points into a table that lives as long as the program, so callers may keep it.
const CityLook& LookOfCity(int index) {
  // The sign is tested before the cast, so only non-negative values reach the unsigned comparison.
  // Index 8 is the last one accepted; -1 and 9 both throw.
  if (index < 0 || static_cast<std::size_t>(index) >= kLooks.size()) {
    throw std::out_of_range("LookOfCity: city " + std::to_string(index) + " is not one of the " +
                            std::to_string(kLooks.size()) + " cities");
  }
  return kLooks[static_cast<std::size_t>(index)];
}

}  // namespace omnibus
