/*
 * Tests how passengers come out of a fixed pool. Make() fills the spawner's pool with idle
 * passengers and keeps the same ones in `pool`, so active() can count who is out. CrowdManager
 * paces the spawns, by passenger rate or in a rush hour, and PeopleSpawner picks an idle passenger
 * for each and activates it. The crowd stays inactive until a test has set the density and
 * switches it on. A last test covers the faces shown above a passenger.
 */
#include "simulation/Station.h"
#include "simulation/crowd/PeopleSpawner.h"

#include <gtest/gtest.h>

#include <set>

namespace omnibus {
namespace {

using testing::Station;

struct Crowd : ::testing::Test {
  Station station;
  CrowdManager* crowd = nullptr;
  PeopleSpawner* spawner = nullptr;
  std::vector<SimpleNav*> pool;

  /// A crowd with one spawn point and a pool of `size` passengers; the crowd starts inactive.
  void Make(int size) {
    GameObject& point = station.world.CreateGameObject("Spawner");
    point.transform().SetPosition({-10, 0, -10});
    spawner = &point.AddComponent<PeopleSpawner>();
    for (int i = 0; i < size; ++i) {
      SimpleNav& nav = station.Passenger({0, 0.5f, 0});
      pool.push_back(&nav);
      spawner->peoplePool.push_back(&nav.gameObject());
    }
    GameObject& object = station.world.CreateGameObject("Crowd", nullptr, false);
    crowd = &object.AddComponent<CrowdManager>();
    crowd->Spawners = {spawner};
  }
  int active() const {
    int count = 0;
    for (SimpleNav* nav : pool) count += nav->gameObject().activeSelf() ? 1 : 0;
    return count;
  }
  /// A passenger rate of `perMinute`.
  void Density(float perMinute) {
    // Level and multiplier are both 1, which leaves the base value as the whole rate.
    station.city().People.Parameters.DensityBaseVal = perMinute;
    station.city().People.DensityLevel = 1;
    station.city().People.DensityMultiplier = 1;
  }
};

TEST_F(Crowd, TheFirstFrameSpawnsABatchAndThenOnePassengerEvery60OverDensitySeconds) {
  Make(40);
  Density(60);
  crowd->gameObject().SetActive(true);
  station.Frames(1);
  EXPECT_EQ(active(), 10);
  EXPECT_EQ(crowd->ActivePeople.size(), 10u);
  // The timer fills to 1 s in 32 frames; the next frame spawns without adding time.
  station.Frames(31);
  EXPECT_EQ(active(), 10);
  station.Frames(1);
  EXPECT_EQ(active(), 11);
  // Each spawn takes 33 frames, 32 to fill the second and one to spawn, so 99 frames bring three.
  station.Frames(33 * 3);
  EXPECT_EQ(active(), 14);
}

TEST_F(Crowd, SpawnsAppearAtTheSpawnPointAtTheirOwnHeightAndSkipPassengersInTheStation) {
  Make(3);
  pool[0]->wasInStation = true;
  spawner->SpawnPerson();
  EXPECT_FALSE(pool[0]->gameObject().activeSelf());
  ASSERT_TRUE(pool[1]->gameObject().activeSelf());
  const Vector3 at = pool[1]->transform().position();
  EXPECT_EQ(at.x, -10);
  EXPECT_EQ(at.z, -10);

  // Of the three, 0 and 2 are now barred and 1 is already out, so this call finds nobody to send.
  pool[2]->wasInStation = true;
  spawner->SpawnPerson();
  EXPECT_EQ(active(), 1) << "idle passengers inside the station are never reused";
}

TEST_F(Crowd, NoPassengerAppearsWhileTheFrameRateIsBelow20) {
  Make(2);
  const struct {
    float fps;
    bool spawns;
  } cases[] = {{0, false}, {19.9f, false}, {20, true}};
  for (const auto& c : cases) {
    for (SimpleNav* nav : pool) nav->gameObject().SetActive(false);
    GameHandler::AvgFPS = c.fps;
    spawner->SpawnPerson();
    EXPECT_EQ(active(), c.spawns ? 1 : 0) << c.fps << " frames per second";
  }
}

TEST_F(Crowd, RushHourSpawnsOneEvery30MillisecondsUntilThePoolIsEmpty) {
  Make(30);
  // A rate of 0.001 a minute means 60000 s between ordinary spawns, so a passenger who appears
  // after the first batch comes from the rush hour.
  Density(0.001f);
  crowd->gameObject().SetActive(true);
  station.Frames(1);
  for (SimpleNav* nav : pool) nav->gameObject().SetActive(false);
  crowd->StartRushHour();
  EXPECT_EQ(active(), 1) << "the first at once";
  // A frame of 35 ms is just longer than the 30 ms wait, so each frame brings one spawn.
  station.Frames(1, 0.035);
  EXPECT_EQ(active(), 2);
  station.Frames(200, 0.035);
  EXPECT_EQ(active(), 30) << "the rest of the calls find the pool empty";
}

TEST_F(Crowd, RushHourBringsNinetyToOneHundredAndNinePassengers) {
  // The pool of 120 and the 120 frames per seed both exceed the largest count, 109, so neither
  // cuts a rush hour short.
  Make(120);
  Density(0.001f);
  crowd->gameObject().SetActive(true);
  station.Frames(1);
  std::set<int> counts;
  for (std::uint32_t seed = 0; seed < 40; ++seed) {
    for (SimpleNav* nav : pool) nav->gameObject().SetActive(false);
    Random::InitState(seed);
    crowd->StartRushHour();
    station.Frames(120, 0.035);
    counts.insert(active());
  }
  EXPECT_GE(*counts.begin(), 90);
  EXPECT_LE(*counts.rbegin(), 109);
  EXPECT_GT(counts.size(), 5u) << "the count varies";
}

TEST_F(Crowd, AHappyFaceSitsFiveUnitsAboveThePassengerAndMovesWithIt) {
  SimpleNav& nav = station.Passenger({1, 0, 2});
  PeopleSmiley& smiley = *nav.gameObject().GetComponent<PeopleSmiley>();
  smiley.HappyFaces.push_back([&](Transform* parent) -> GameObject& {
    return station.world.CreateGameObject("Happy", parent);
  });
  smiley.InstantiateSmiley(PeopleSmiley::SmileyVer::Happy, nav.transform(), {0, 5, 0});
  smiley.InstantiateSmiley(PeopleSmiley::SmileyVer::Angry, nav.transform(), {0, 5, 0});
  ASSERT_EQ(nav.transform().childCount(), 1u) << "no angry face configured";
  Transform& face = nav.transform().GetChild(0);
  EXPECT_EQ(face.position(), (Vector3{1, 5, 2}));
  nav.transform().SetPosition({4, 0, 4});
  EXPECT_EQ(face.position(), (Vector3{4, 5, 4}));
}

}  // namespace
}  // namespace omnibus
