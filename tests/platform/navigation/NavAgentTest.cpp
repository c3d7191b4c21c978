// Walkers on a small square of ground with a wall across the middle: planning, arrival, stopping,
// speed, placement, and repeatable runs.

#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace omnibus {
namespace {

// Walks agents over a navigation mesh built in memory and checks their planning, movement and
// placement. Town builds the ground and the optional wall, Spawn places a walker on it, and the
// tests then set destinations and step the World in frames of this length. A destination is
// accepted or refused at once, but its path is planned in a later frame, so pathPending, hasPath
// and remainingDistance change as frames run. The last tests build meshes without Town, to cover
// agents that come first and input that is refused.
constexpr double kFrame = 1.0 / 60;

/// 20 x 20 units of ground at y = 0 around the origin; a wall 2 wide along z from -6 to 6 at x = 0.
struct Town {
  World world;
  // Initialized from `world`, so it must stay declared after it.
  NavMeshSystem& nav = world.system<NavMeshSystem>();

  explicit Town(bool wall = true) {
    NavMeshBuildSource source;
    // Boxes are given as centre and size: a centre at -0.5 with height 1 puts the top of the
    // ground at y = 0.
    source.AddGround({{0, -0.5f, 0}, {20, 1, 20}});
    if (wall) source.AddObstacle({{0, 1, 0}, {2, 2, 12}});
    nav.Build(source, {});
  }

  NavAgent& Spawn(Vector3 at) {
    GameObject& walker = world.CreateGameObject("Walker");
    // Positioned before the component is added, so the agent joins the mesh where it is meant to
    // stand and not at the origin.
    walker.transform().SetPosition(at);
    return walker.AddComponent<NavAgent>();
  }

  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) world.Frame(kFrame);
  }
};

// True when no plan is outstanding, the rest of the way is within the stopping distance, and the
// agent has no path or is nearly still (speed squared at most 0.1, about 0.32 units per second).
// An agent that never had a destination also passes, so tests check the result of SetDestination
// first.
bool Arrived(const NavAgent& agent) {
  const Vector3 v = agent.velocity();
  return !agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
         (!agent.hasPath() || v.x * v.x + v.y * v.y + v.z * v.z <= 0.1f);
}

/// Frames until the arrival test holds, or -1 within `seconds`.
int FramesToArrive(Town& town, const NavAgent& agent, double seconds) {
  // The check comes before the step, so an agent that has already arrived gives 0.
  for (int frame = 0; frame * kFrame < seconds; ++frame) {
    if (Arrived(agent)) return frame;
    town.world.Frame(kFrame);
  }
  return -1;
}

// Leaves out height, because the mesh surface may lie slightly off y = 0.
float HorizontalDistance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(NavAgent, WalksAroundTheWallAndArrives) {
  Town town;
  NavAgent& agent = town.Spawn({-8, 0, 0});
  ASSERT_TRUE(agent.isOnNavMesh());
  EXPECT_TRUE(Arrived(agent));  // never had a destination
  ASSERT_TRUE(agent.SetDestination({8, 0.5f, 0}));
  EXPECT_TRUE(agent.pathPending());
  EXPECT_EQ(agent.remainingDistance(), std::numeric_limits<float>::infinity());
  EXPECT_FALSE(Arrived(agent));
  EXPECT_NEAR(agent.destination().y, 0, 0.05f);  // on the ground, not where it was asked

  // Planning happens inside the frame; until then the remaining distance is infinite, which keeps
  // a waiting agent from looking arrived.
  town.world.Frame(kFrame);
  EXPECT_FALSE(agent.pathPending());
  EXPECT_TRUE(agent.hasPath());
  float left = agent.remainingDistance();
  EXPECT_GT(left, 16.5f);  // round the wall, longer than the straight 16
  // By way of the cut-out's corners near (-1.5, 6.5) and (1.5, 6.5) the route is about 9.2 + 3 +
  // 9.2 = 21.4 units.
  EXPECT_LT(left, 24.0f);
  // It steers first for the near corner of the wall's cut-out, not straight at the goal.
  const Vector3 corner = agent.steeringTarget();
  EXPECT_NEAR(corner.x, -1.5f, 0.5f);
  // Start and goal both lie at z = 0, so either end of the wall is equally good and just the size
  // of z is checked.
  EXPECT_NEAR(std::abs(corner.z), 6.5f, 0.5f);

  bool crossedTheWall = false;
  int frames = 0;
  // The limit of 20 seconds' worth of frames ends the loop if the agent never gets there.
  while (!Arrived(agent) && frames < 60 * 20) {
    town.world.Frame(kFrame);
    ++frames;
    const Vector3 at = agent.transform().position();
    // The wall reaches 1 in x and 6 in z from its centre; the extra 0.25 also catches a walker
    // that brushes it.
    if (std::abs(at.x) < 1.25f && std::abs(at.z) < 6.25f) crossedTheWall = true;
    // Compared every half second, so small changes between single frames do not matter. Without a
    // path there is no progress left to compare.
    if (frames % 30 == 0 && agent.hasPath()) {
      EXPECT_LT(agent.remainingDistance(), left);
      left = agent.remainingDistance();
    }
  }
  ASSERT_TRUE(Arrived(agent)) << "still " << agent.remainingDistance() << " to go";
  EXPECT_FALSE(crossedTheWall);
  EXPECT_FALSE(agent.hasPath());
  EXPECT_EQ(agent.remainingDistance(), 0);
  EXPECT_LT(HorizontalDistance(agent.transform().position(), {8, 0, 0}), NavAgent::kArrivalTolerance);
  // At 3.5 units per second the walk round takes about six seconds.
  EXPECT_GT(frames * kFrame, 16.5 / 3.5);
  EXPECT_LT(frames * kFrame, 10.0);
}

TEST(NavAgent, FacesTheWayItWalksAtItsAngularSpeed) {
  Town town(false);
  NavAgent& agent = town.Spawn({-8, 0, 0});
  agent.angularSpeed = 90;
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));  // +x, a quarter turn from the initial +z
  town.Run(0.5);
  const Vector3 halfway = agent.transform().rotation() * Vector3{0, 0, 1};
  // Half a second at 90 degrees per second is 45 degrees. Taking atan2 of x over z measures the
  // turn from +z towards +x.
  EXPECT_NEAR(std::atan2(halfway.x, halfway.z) * 180 / 3.14159265f, 45, 3);
  // After 1.5 seconds the turn could have reached 135 degrees; it has to end at the walking
  // direction, +x.
  town.Run(1.0);
  const Vector3 facing = agent.transform().rotation() * Vector3{0, 0, 1};
  EXPECT_NEAR(facing.x, 1, 1e-3f);
}

TEST(NavAgent, StoppedHoldsItsPlaceAndResumesItsPath) {
  Town town(false);
  NavAgent& agent = town.Spawn({-8, 0, 0});
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  town.Run(1.0);
  agent.SetStopped(true);
  EXPECT_TRUE(agent.isStopped());
  // Stopping takes effect at once: the velocity is zero before another frame has run.
  EXPECT_EQ(agent.velocity().Magnitude(), 0);
  const Vector3 held = agent.transform().position();
  const float left = agent.remainingDistance();
  town.Run(2.0);
  EXPECT_EQ(agent.transform().position().x, held.x);
  EXPECT_EQ(agent.transform().position().z, held.z);
  EXPECT_TRUE(agent.hasPath());
  // Standing still is not arriving: the remaining distance is still above the stopping distance.
  EXPECT_FALSE(Arrived(agent));
  // A new destination asked for while stopped does not start it either.
  ASSERT_TRUE(agent.SetDestination({8, 0, 4}));
  town.Run(0.5);
  EXPECT_EQ(agent.transform().position().x, held.x);
  EXPECT_TRUE(agent.hasPath());
  const float newLeft = agent.remainingDistance();
  // The new goal is as far along x as the old one and 4 units to the side, so the way is longer
  // from the same spot. That it is known shows the path was planned while the agent stood.
  EXPECT_GT(newLeft, left);

  agent.SetStopped(false);
  town.Run(0.5);
  EXPECT_LT(agent.remainingDistance(), newLeft - 0.5f);
  EXPECT_GE(FramesToArrive(town, agent, 10), 0);
  EXPECT_LT(HorizontalDistance(agent.transform().position(), {8, 0, 4}), NavAgent::kArrivalTolerance);
}

TEST(NavAgent, SpeedChangesActOnTheNextStep) {
  Town town(false);
  NavAgent& agent = town.Spawn({-9, 0, -9});
  agent.speed = 2;
  // Allows a change of 1000 / 60, about 16.7 units per second, in a single frame, so the jump from
  // 2 to 5 below fits into one step.
  agent.acceleration = 1000;
  ASSERT_TRUE(agent.SetDestination({9, 0, 9}));
  town.Run(1.0);
  EXPECT_NEAR(agent.velocity().Magnitude(), 2, 0.01f);
  agent.speed = 5;
  town.world.Frame(kFrame);
  EXPECT_NEAR(agent.velocity().Magnitude(), 5, 0.01f);
  // A gentle acceleration takes its time to reach the new speed.
  agent.acceleration = 1;
  agent.speed = 1;
  town.Run(1.0);
  // One second at an acceleration of 1 takes the speed from 5 to 4, still well above the new limit
  // of 1.
  EXPECT_NEAR(agent.velocity().Magnitude(), 4, 0.05f);
}

TEST(NavAgent, StoppingDistanceEndsThePathEarly) {
  Town town(false);
  NavAgent& agent = town.Spawn({-8, 0, 0});
  agent.stoppingDistance = 3;
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  ASSERT_GE(FramesToArrive(town, agent, 10), 0);
  // Taken when the arrival test first holds; the second that follows must not change it, so the
  // agent neither creeps on nor slides back.
  const float left = agent.remainingDistance();
  EXPECT_GT(left, 1.5f);
  EXPECT_LE(left, 3);
  town.Run(1.0);
  EXPECT_EQ(agent.velocity().Magnitude(), 0);
  EXPECT_EQ(agent.remainingDistance(), left);
  EXPECT_LT(agent.transform().position().x, 8 - 1.5f);
}

TEST(NavMeshSystem, SamplePositionSnapsWithinTheDistance) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Vector3 source;
    float maxDistance;
    bool hit;
    Vector3 position;  // expected when hit
  };
  // The ground's walkable edge is eroded by the agent radius and a cell: x and z within 9.25; the
  // wall's cut-out spans x from -1.5 to 1.5.
  const std::vector<Case> cases = {
      {{3, 0.5f, 4}, 1, true, {3, 0, 4}},
      {{3, 0.5f, 4}, 0.45f, false, {}},
      {{12, 0, 0}, 2.5f, false, {}},
      {{12, 0, 0}, 3, true, {9.25f, 0, 0}},
      {{0, 0, 0}, 1, false, {}},
      {{0.5f, 0, 0}, 1.5f, true, {1.5f, 0, 0}},
  };
  Town town;
  // The reach is measured in three dimensions: the point 0.5 above the ground is found within 1
  // but not within 0.45. From x = 12 the edge at 9.25 is 2.75 away, so 2.5 misses and 3 hits. From
  // x = 0.5 inside the wall the edge is 1 away and 1.5 reaches it.
  for (const Case& c : cases) {
    NavMeshHit hit;
    EXPECT_EQ(town.nav.SamplePosition(c.source, hit, c.maxDistance), c.hit)
        << c.source.x << "," << c.source.z << " within " << c.maxDistance;
    EXPECT_EQ(hit.hit, c.hit);
    if (c.hit) {
      EXPECT_NEAR(hit.position.x, c.position.x, 0.15f);
      EXPECT_NEAR(hit.position.y, c.position.y, 0.1f);
      EXPECT_NEAR(hit.position.z, c.position.z, 0.15f);
      EXPECT_NEAR(hit.distance, Vector3::Distance(c.source, hit.position), 1e-4f);
    } else {
      // A miss overwrites the result with infinity, so a hit left from an earlier query cannot be
      // mistaken for a new one.
      EXPECT_EQ(hit.position.x, inf);
      EXPECT_EQ(hit.distance, inf);
    }
  }
}

TEST(NavAgent, DestinationsOffTheMeshAreRefused) {
  Town town;
  NavAgent& agent = town.Spawn({-8, 0, 0});
  EXPECT_FALSE(agent.SetDestination({40, 0, 0}));
  EXPECT_FALSE(agent.pathPending());
  // A refusal leaves the agent without a path, which looks like having arrived; only the return
  // value tells the two apart.
  EXPECT_TRUE(Arrived(agent));
}

TEST(NavAgent, DestinationsAskedAgainAfterTheMeshIsRebuiltSnapToTheNewMesh) {
  Town town;
  NavAgent& agent = town.Spawn({-8, 0, 0});
  EXPECT_FALSE(agent.SetDestination({40, 0, 0}));
  NavMeshBuildSource wider;
  // This ground runs from x = -10 to 40, so the point refused above now has walkable ground close
  // by.
  wider.AddGround({{15, -0.5f, 0}, {50, 1, 20}});
  town.nav.Build(wider, {});
  EXPECT_TRUE(agent.SetDestination({40, 0, 0}));
  ASSERT_TRUE(agent.SetDestination({-8, 0, 8}));
  agent.transform().SetPosition({-5, 0, 9});
  NavMeshBuildSource shifted;  // starts at z = 10, so the same point snaps to its near edge
  shifted.AddGround({{-10, -0.5f, 20}, {20, 1, 20}});
  town.nav.Build(shifted, {});
  ASSERT_TRUE(agent.SetDestination({-8, 0, 8}));
  town.world.Frame(kFrame);
  // The same point was accepted at z = 8 on the previous mesh, so a value of 10 or more shows that
  // it was looked up again on the new one.
  EXPECT_GE(agent.destination().z, 10);
}

TEST(NavAgent, PlacingTheObjectWarpsTheAgentAndKeepsItsDestination) {
  Town town;
  NavAgent& agent = town.Spawn({-8, 0, -8});
  ASSERT_TRUE(agent.SetDestination({-8, 0, 8}));
  town.Run(0.5);
  agent.transform().SetPosition({8, 0.5f, -8});
  // The move made through the transform is picked up by this frame, which also brings the walker
  // down to the ground and plans again from there.
  town.world.Frame(kFrame);
  const Vector3 at = agent.transform().position();
  EXPECT_NEAR(at.x, 8, 0.1f);
  EXPECT_NEAR(at.y, 0, 0.1f);
  // The first route was a straight 16 units. From the new place even the straight line is about
  // 22.6, so a distance above 20 cannot come from the old path.
  EXPECT_GT(agent.remainingDistance(), 20.0f);  // round the wall from the other side
  ASSERT_GE(FramesToArrive(town, agent, 15), 0);
  EXPECT_LT(HorizontalDistance(agent.transform().position(), {-8, 0, 8}), NavAgent::kArrivalTolerance);
}

TEST(NavAgent, LeavesTheCrowdWhenDeactivatedAndRejoinsWhereItIsPlaced) {
  Town town;
  NavAgent& agent = town.Spawn({-8, 0, 0});
  GameObject& walker = agent.gameObject();
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  town.Run(0.5);
  walker.SetActive(false);
  // Leaving takes effect inside SetActive, with no frame in between, and so does rejoining below.
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_EQ(town.nav.agentCount(), 0);
  walker.transform().SetPosition({5, 0.3f, 5});
  walker.SetActive(true);
  EXPECT_TRUE(agent.isOnNavMesh());
  EXPECT_EQ(town.nav.agentCount(), 1);
  EXPECT_NEAR(walker.transform().position().y, 0, 0.1f);  // snapped onto the ground
  EXPECT_TRUE(Arrived(agent));  // the old destination went with the old walk
  // Frames run without a destination, to show that the agent does not drift or walk on towards its
  // old goal.
  town.Run(0.5);
  EXPECT_NEAR(walker.transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(walker.transform().position().z, 5, 1e-4f);
  // Warp does the same while enabled.
  EXPECT_TRUE(agent.Warp({-5, 0, -5}));
  EXPECT_NEAR(walker.transform().position().x, -5, 1e-4f);
  // No mesh lies near this point, so the warp is refused and the walker stays where it was.
  EXPECT_FALSE(agent.Warp({-50, 0, -5}));
  EXPECT_NEAR(walker.transform().position().x, -5, 1e-4f);
}

TEST(NavAgent, ADestinationAskedForBeforeTheAgentsOwnEnableIsKept) {
  struct Sender : Behaviour {
    void OnEnable() override {
      sent = gameObject().GetComponent<NavAgent>()->SetDestination({8, 0, 8});
    }
    bool sent = false;
  };
  Town town(false);
  // Created inactive so that both components are in place before either is enabled. Sender is
  // added first, so its OnEnable asks for the destination ahead of the agent's own.
  GameObject& walker = town.world.CreateGameObject("Walker", nullptr, false);
  Sender& sender = walker.AddComponent<Sender>();
  walker.AddComponent<NavAgent>();
  walker.SetActive(true);
  EXPECT_TRUE(sender.sent);
  EXPECT_EQ(town.nav.agentCount(), 1);
  EXPECT_GE(FramesToArrive(town, *walker.GetComponent<NavAgent>(), 10), 0);
}

TEST(NavAgent, NothingMovesWhileGameTimeStands) {
  Town town(false);
  NavAgent& agent = town.Spawn({-8, 0, 0});
  ASSERT_TRUE(agent.SetDestination({8, 0, 0}));
  Time::SetTimeScale(0);
  town.Run(1.0);
  // Frames still run at time scale 0, but even the planning waits for game time to pass.
  EXPECT_TRUE(agent.pathPending());
  EXPECT_NEAR(agent.transform().position().x, -8, 1e-4f);
}

TEST(NavAgent, TheSameWalkRepeatsExactly) {
  auto walk = [] {
    Town town;
    std::vector<NavAgent*> agents;
    for (int i = 0; i < 12; ++i) {
      // Starts run from z = -6 to 5 and goals from 6 down to -5, so the first walker goes from -6
      // to 6 and the last from 5 to -5, and their ways cross.
      NavAgent& agent = town.Spawn({-8, 0, -6 + i * 1.0f});
      agent.SetDestination({8, 0, 6 - i * 1.0f});  // they cross round the wall's ends
      agents.push_back(&agent);
    }
    town.Run(3.0);
    std::vector<float> where;
    for (NavAgent* agent : agents) {
      const Vector3 at = agent->transform().position();
      where.insert(where.end(), {at.x, at.y, at.z});
    }
    return where;
  };
  const std::vector<float> first = walk();
  // Compared without a tolerance: every coordinate must match exactly. Each call destroys its Town
  // before returning, so the two Worlds never exist together.
  EXPECT_EQ(walk(), first);
}

TEST(NavMeshSystem, AgentsEnabledBeforeTheMeshJoinWhenItIsBuilt) {
  World world;
  GameObject& walker = world.CreateGameObject("Walker");
  walker.transform().SetPosition({2, 0, 2});
  NavAgent& agent = walker.AddComponent<NavAgent>();
  EXPECT_FALSE(agent.isOnNavMesh());
  EXPECT_FALSE(agent.SetDestination({4, 0, 4}));
  NavMeshBuildSource source;
  source.AddGround({{0, -0.5f, 0}, {20, 1, 20}});
  // Building takes in the agents that were already waiting, without a frame being run.
  world.system<NavMeshSystem>().Build(source, {});
  EXPECT_TRUE(agent.isOnNavMesh());
}

TEST(NavMeshSystem, BuildRefusesBadInput) {
  World world;
  NavMeshSystem& nav = world.system<NavMeshSystem>();
  NavMeshBuildSource ground;
  ground.AddGround({{0, -0.5f, 0}, {20, 1, 20}});
  NavMeshBuildSource broken = ground;
  // Three indices are added so that the list still divides into whole triangles; the fault is the
  // 99, which has no matching vertex.
  broken.indices.push_back(99);
  broken.indices.push_back(0);
  broken.indices.push_back(1);
  NavMeshBuildSource covered = ground;
  covered.AddObstacle({{0, 1, 0}, {30, 2, 30}});
  NavMeshBuildSettings noHeight;
  noHeight.agentHeight = 0;
  NavMeshBuildSettings noAgents;
  noAgents.maxAgents = 0;

  EXPECT_THROW(nav.Build(broken, {}), std::invalid_argument);
  EXPECT_THROW(nav.Build(ground, noHeight), std::invalid_argument);
  EXPECT_THROW(nav.Build(ground, noAgents), std::invalid_argument);
  // Input that is well formed but leaves nothing to walk on is reported as a runtime_error, unlike
  // the invalid arguments above. The obstacle in `covered` is 30 by 30 and hides the whole 20 by
  // 20 ground.
  EXPECT_THROW(nav.Build(NavMeshBuildSource{}, {}), std::runtime_error);
  EXPECT_THROW(nav.Build(covered, {}), std::runtime_error);
  EXPECT_FALSE(nav.built());
}

}  // namespace
}  // namespace omnibus
