// The street around the station in a played city: the taxi going round its ring and the
// pedestrians walking the yard.

#include "CityPlay.h"

#include "platform/core/World.h"
#include "simulation/route/CarPath.h"
#include "simulation/street/PedestrianMovement.h"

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

TEST(CityStreet, PedestriansSpreadOverTheStreetsAndCrossTheDangerZone) {
  CityPlay play(Seeded(1));
  std::vector<GameObject*> roots;
  play.run->world().GetRootObjects(roots);
  std::vector<PedestrianMovement*> walkers;
  for (GameObject* root : roots) {
    if (root->name == "Pedestrian") walkers.push_back(root->GetComponent<PedestrianMovement>());
  }
  ASSERT_EQ(walkers.size(), 8u);
  // One starts by the kerb, inside the zone: visits count once the first walks are over.
  play.Seconds(60);
  int zoneVisits = 0;
  std::vector<bool> inZone(walkers.size(), false);
  for (int frame = 0; frame < 60 * 600; ++frame) {
    play.run->Frame();
    for (std::size_t i = 0; i < walkers.size(); ++i) {
      if (walkers[i]->isInDangerZone && !inZone[i]) ++zoneVisits;
      inZone[i] = walkers[i]->isInDangerZone;
    }
  }
  std::cout << "pedestrians: " << zoneVisits << " visits to the danger zone in 10 minutes\n";
  EXPECT_GT(zoneVisits, 2);

  Vector3 centre;
  for (const PedestrianMovement* walker : walkers) centre = centre + walker->transform().position() * (1.0f / 8);
  float spread = 0;
  for (const PedestrianMovement* walker : walkers) spread += Vector3::Distance(walker->transform().position(), centre) / 8;
  EXPECT_GT(spread, 10) << "mean distance from their middle, world units";
}

}  // namespace
}  // namespace omnibus::testing
