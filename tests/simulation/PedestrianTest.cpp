#include "simulation/Station.h"
#include "simulation/street/PedestrianMovement.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

using testing::Station;

struct Pedestrians : ::testing::Test {
  Station station;
  Camera& camera = station.TopCamera();
  PedestrianMovement* walker = nullptr;

  Pedestrians() {
    station.Ground();
    GameObject& body = station.world.CreateGameObject("Pedestrian", nullptr, false);
    body.transform().SetPosition({-5, 0, -5});
    body.AddComponent<NavAgent>();
    body.AddComponent<Animator>();
    body.AddComponent<SphereCollider>().isTrigger = true;
    walker = &body.AddComponent<PedestrianMovement>();
    body.SetActive(true);
    station.Frames(1);
  }
  float walking() { return station.city().People.SpeedCurrentVal(); }
  void Tap() {
    station.HoldPointerOver(camera, walker->transform().position());
    station.Frames(1);
    station.ReleasePointer();
  }
};

TEST_F(Pedestrians, ATapSendsThemRunningToTheEntranceAtThreeTimesWalkingSpeedForTwoSeconds) {
  EXPECT_FALSE(walker->isPatrolling) << "cleared on enable";
  Tap();
  EXPECT_TRUE(walker->isRunning);
  EXPECT_NEAR(walker->agent->speed, 3 * walking() - Station::kFrame * walking(), 1e-4);
  EXPECT_EQ(station.hooks.selectionPulses, 1);
  const Vector3 heading = walker->agent->destination();
  EXPECT_NEAR(heading.x, 0, 0.3f);
  EXPECT_NEAR(heading.z, 5, 0.3f);
  double elapsed = Station::kFrame;
  while (walker->isRunning && elapsed < 5) {
    station.Frames(1);
    elapsed += Station::kFrame;
  }
  EXPECT_NEAR(elapsed, 2 + Station::kFrame, 1.01 * Station::kFrame);
  EXPECT_FLOAT_EQ(walker->agent->speed, walking());
}

TEST_F(Pedestrians, InADangerZoneTheTapPaysOnlyOnceAGasTankIsUnlocked) {
  walker->OnTriggerEnter(station.Tagged("DangerZone"));
  station.economy.SetBalance(0);
  Tap();
  EXPECT_TRUE(walker->isRunning);
  EXPECT_TRUE(walker->isInDangerZone);
  EXPECT_EQ(station.economy.CurrentBalance, 0);

  station.city().GasTank1.IsUnlocked = true;
  Tap();
  EXPECT_FALSE(walker->isInDangerZone);
  EXPECT_GT(station.economy.CurrentBalance, 0);
  EXPECT_EQ(station.hooks.popUps.size(), 1u);
}

TEST_F(Pedestrians, TheStationTakesThemInUnlessTheyPatrolButNoBusCallsThem) {
  Collider& door = station.Tagged("StationEnter");
  walker->isPatrolling = true;
  walker->OnTriggerEnter(door);
  EXPECT_TRUE(walker->gameObject().activeSelf());

  walker->isPatrolling = false;
  int redraws = 0;
  Subscription counter(QueueManager::OnUpdateQueue, [&] { ++redraws; });
  walker->OnTriggerEnter(door);
  EXPECT_TRUE(walker->wasInStation);
  EXPECT_FALSE(walker->gameObject().activeSelf());
  EXPECT_EQ(station.city().Station.CurrentPeopleCountInStation, 1);
  EXPECT_TRUE(station.queue->pedsInStationList.empty());
  EXPECT_EQ(redraws, 1);
}

TEST_F(Pedestrians, AFullLineSendsThemPatrolling) {
  station.city().Station.QueueCapacityLevel = -station.city().Station.Parameters.QueueCapacityBaseVal;
  walker->OnTriggerEnter(station.Tagged("Entrance"));
  EXPECT_TRUE(walker->isPatrolling);
  station.city().Station.QueueCapacityLevel = 1;
  walker->isPatrolling = false;
  walker->OnTriggerEnter(station.Tagged("Entrance"));
  EXPECT_TRUE(walker->goingToLinePos);
  EXPECT_FALSE(walker->isPatrolling);
}

}  // namespace
}  // namespace omnibus
