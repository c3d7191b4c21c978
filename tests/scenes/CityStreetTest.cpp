// The street around the station in a played city: the taxi going round its ring.

#include "CityPlay.h"

#include "platform/core/World.h"
#include "simulation/route/CarPath.h"

#include <gtest/gtest.h>

#include <iostream>
#include <vector>

namespace omnibus::testing {
namespace {

TEST(CityStreet, TheTaxiLapsItsRingAndWaitsAtTheRank) {
  CityPlay play(Seeded(1));
  GameObject* taxi = play.run->world().Find("Taxi");
  ASSERT_NE(taxi, nullptr);
  const CarPath& path = *taxi->GetComponent<CarPath>();
  int laps = 0;
  bool across = false;
  double heldAtRank = 0;
  Vector3 last = taxi->transform().position();
  for (int frame = 0; frame < 60 * 180; ++frame) {
    play.run->Frame();
    ASSERT_EQ(path.RunningCoroutineCount(), 1) << "one follower drives the taxi";
    const Vector3 at = taxi->transform().position();
    // The rank is the middle of the near side, at (0, 0, 60).
    if (Vector3::Distance(at, last) < 1e-4f && Vector3::Distance(at, {0, 0, 60}) < 1) heldAtRank += CityRun::kFrame;
    if (at.x > 30) across = true;
    if (across && at.x < -30) {
      across = false;
      ++laps;
    }
    last = at;
  }
  std::cout << "taxi: " << laps << " laps in 3 minutes\n";
  EXPECT_GE(laps, 3);
  EXPECT_GT(heldAtRank, 2.5 * laps) << "seconds at the rank";
}

}  // namespace
}  // namespace omnibus::testing
