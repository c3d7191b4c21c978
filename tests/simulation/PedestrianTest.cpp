/*
 * Checks how PedestrianMovement agents answer taps and trigger contacts, and how they patrol when
 * left alone. The fixture places one walker on the yard and runs a frame before each test; taps
 * then go through the camera and input, while most trigger contacts are made by calling
 * OnTriggerEnter directly. The patrol tests run many frames and judge the agents by their
 * positions and destinations. Enabling an agent clears isPatrolling, so tests that need the flag
 * set it after activation.
 */
#include "simulation/Station.h"
#include "simulation/street/PedestrianMovement.h"

#include <gtest/gtest.h>

#include <limits>

namespace omnibus {
namespace {

using testing::Station;

struct Pedestrians : ::testing::Test {
  Station station;
  // Initialised through station, so it must stay declared after it.
  Camera& camera = station.TopCamera();
  PedestrianMovement* walker = nullptr;

  Pedestrians() {
    station.Ground();
    walker = &Walker({-5, 0, -5});
    station.Frames(1);
  }
  PedestrianMovement& Walker(Vector3 at) {
    GameObject& body = station.world.CreateGameObject("Pedestrian", nullptr, false);
    body.transform().SetPosition(at);
    body.AddComponent<NavAgent>().radius = 0.4f;
    body.AddComponent<Animator>();
    body.AddComponent<SphereCollider>().isTrigger = true;
    PedestrianMovement& made = body.AddComponent<PedestrianMovement>();
    // Activated last, so that the agent, animator and collider are all in place when
    // PedestrianMovement is enabled.
    body.SetActive(true);
    return made;
  }
  float walking() { return station.city().People.SpeedCurrentVal(); }
  // Aims at where the walker is now, so it can be called again after the walker has moved. The
  // button is down for exactly one frame.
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
  // The fade from 3 to 1 times walking speed over two seconds takes 1 × per second, so the tap's
  // own frame leaves 3 - 1/32 = 2.96875 times walking speed.
  EXPECT_NEAR(walker->agent->speed, 3 * walking() - Station::kFrame * walking(), 1e-4);
  EXPECT_EQ(station.hooks.selectionPulses, 1);
  const Vector3 heading = walker->agent->destination();
  EXPECT_NEAR(heading.x, 0, 0.3f);
  EXPECT_NEAR(heading.z, 5, 0.3f);
  // Tap() has already run one frame. The fade needs 64 frames and one more ends the run, so the
  // loop should stop at 65/32 seconds.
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
  // Pedestrians raise the head count but stay out of the list, so they use up none of the room
  // that CanAddToStation() measures.
  EXPECT_TRUE(station.queue->pedsInStationList.empty());
  EXPECT_EQ(redraws, 1);

  // A head count from a legacy save at the top of the int range stays there.
  station.city().Station.CurrentPeopleCountInStation = std::numeric_limits<int>::max();
  // The first walk-in set this flag and switched the object off; both are undone by hand so that
  // the same walker can enter again.
  walker->wasInStation = false;
  walker->gameObject().SetActive(true);
  walker->OnTriggerEnter(door);
  EXPECT_EQ(station.city().Station.CurrentPeopleCountInStation, std::numeric_limits<int>::max());
}

// The queue has no line places, so after its first walk a pedestrian patrols: it never stands for
// long and gets about the yard.
TEST_F(Pedestrians, OnceThereTheyPatrolFromPointToPoint) {
  const Vector3 first = PedestrianMovement::kFirstWalkTarget;
  double still = 0, longestStill = 0;
  float farthest = 0;
  Vector3 last = walker->transform().position();
  for (int frame = 0; frame < 32 * 120; ++frame) {
    station.Frames(1);
    const Vector3 at = walker->transform().position();
    // A move of more than 0.001 units in a frame resets the timer; otherwise 1/32 second is added,
    // so 16 still frames count as half a second.
    still = Vector3::Distance(at, last) > 1e-3f ? 0 : still + Station::kFrame;
    longestStill = std::max(longestStill, still);
    farthest = std::max(farthest, Vector3::Distance(at, first));
    last = at;
  }
  EXPECT_TRUE(walker->isPatrolling);
  EXPECT_LT(longestStill, 1) << "seconds standing at once";
  EXPECT_GT(farthest, 20) << "from where the first walk ended";
}

// Walkers are kept apart but not steered round each other: two meeting head-on in a street too
// narrow to pass would push against each other for good.
TEST_F(Pedestrians, TwoPatrollingHeadOnInANarrowStreetEachHeadElsewhere) {
  // Puts the fixture's walker away, so that only the two made below share the street.
  walker->gameObject().SetActive(false);
  NavMeshBuildSource street;
  street.AddGround({{0, -0.5f, 0}, {40, 1, 2}});  // walkable one unit wide
  station.world.system<NavMeshSystem>().Build(street, {});
  PedestrianMovement& east = Walker({-3, 0, 0});
  PedestrianMovement& west = Walker({3, 0, 0});
  station.Frames(1);
  for (PedestrianMovement* one : {&east, &west}) one->isPatrolling = true;
  // Each target lies beyond the other walker, so neither can arrive without passing it.
  east.MoveTo({15, 0, 0});
  west.MoveTo({-15, 0, 0});
  station.Frames(32 * 2);
  // With a radius of 0.4 each, two touching walkers stand about 0.8 apart; 1.2 leaves some slack.
  ASSERT_LT(Vector3::Distance(east.transform().position(), west.transform().position()), 1.2f) << "they have met";
  ASSERT_NEAR(east.agent->destination().x, 15, 0.1f);

  station.Frames(32 * 3);
  // Holds as soon as at least one of the two has been given another destination.
  EXPECT_FALSE(std::abs(east.agent->destination().x - 15) < 0.1f && std::abs(west.agent->destination().x + 15) < 0.1f)
      << "both still head for the points they cannot reach";
}

TEST_F(Pedestrians, AFullLineSendsThemPatrolling) {
  // Capacity is the base value plus the level, so a level of minus the base makes it 0, and even
  // an empty line is full.
  station.city().Station.QueueCapacityLevel = -station.city().Station.Parameters.QueueCapacityBaseVal;
  walker->OnTriggerEnter(station.Tagged("Entrance"));
  EXPECT_TRUE(walker->isPatrolling);
  station.city().Station.QueueCapacityLevel = 1;
  // The first contact set this flag, so it is cleared to let the last check show what the second
  // contact does.
  walker->isPatrolling = false;
  walker->OnTriggerEnter(station.Tagged("Entrance"));
  EXPECT_TRUE(walker->goingToLinePos);
  EXPECT_FALSE(walker->isPatrolling);
}

}  // namespace
}  // namespace omnibus
