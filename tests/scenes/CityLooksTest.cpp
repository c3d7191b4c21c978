// Every city builds from its own row of the look table, so no two cities look alike.

#include "CityPlay.h"

#include "platform/core/World.h"
#include "scenes/CityLooks.h"
#include "scenes/Look.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

namespace omnibus::testing {
namespace {

// Exact comparison is enough, because the scene is expected to carry the table's values unchanged,
// with no arithmetic in between.
bool Same(const Colour& a, const Colour& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

TEST(CityLooks, EachCityShowsItsOwnPaletteAndLandmark) {
  std::set<std::tuple<float, float, float, int>> seen;
  for (int city = 0; city < static_cast<int>(kCityCount); ++city) {
    CityRunSettings settings = Seeded(1);
    settings.city = city;
    CityPlay play(settings);
    const CityLook& look = LookOfCity(city);
    GameObject* ground = play.run->world().Find("Ground");
    GameObject* landmark = play.run->world().Find("Landmark");
    ASSERT_NE(ground, nullptr);
    ASSERT_NE(landmark, nullptr);
    EXPECT_TRUE(Same(ground->GetComponent<Look>()->colour, look.palette.ground)) << "city " << city;
    EXPECT_EQ(landmark->GetComponent<Look>()->detail, static_cast<int>(look.landmark)) << "city " << city;
    // Equal tuples collapse in the set, so two cities sharing all four values would leave it
    // smaller than kCityCount. One differing value is enough to tell cities apart.
    seen.insert({look.palette.ground.r, look.palette.ground.g, look.palette.road.b, static_cast<int>(look.landmark)});
  }
  EXPECT_EQ(seen.size(), kCityCount);
  // Valid cities run from 0 to kCityCount - 1; the first index past the end must throw instead of
  // reading beyond the table.
  EXPECT_THROW(LookOfCity(static_cast<int>(kCityCount)), std::out_of_range);
}

}  // namespace
}  // namespace omnibus::testing
