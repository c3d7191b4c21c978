/*
 * Builds small routes out of nodes, drives a car along them in steps of 1/50 s and checks path
 * points, stops, speeds and links. Route creates the nodes from NodePlan entries and links them as
 * an open chain while the car is inactive; a test may then tune the path and its nodes before
 * Start() places and activates the car. A closed ring of corners needs UpdateNodeLinks() before
 * that, since the chain leaves its two ends unlinked. Smooth stops write to the nodes' own Speed,
 * so braking and pulling away are read from there.
 */
#include "platform/LogCapture.h"
#include "platform/core/World.h"
#include "simulation/math/Motion.h"
#include "simulation/route/CarPath.h"

#include <gtest/gtest.h>

#include <vector>

namespace omnibus {
namespace {

struct NodePlan {
  Vector3 at;
  float speed = 10;
  bool curve = false;
  bool stop = false;
  bool smooth = false;
  float stopTime = 0;
};

/// A vehicle with its route, made inactive so each test can tune it before it starts.
struct Route {
  static constexpr double kFrame = 1.0 / 50;  ///< One fixed step per frame.

  World world;
  GameObject& car = world.CreateGameObject("Car", nullptr, false);
  CarPath& path = car.AddComponent<CarPath>();
  GameObject& parent = world.CreateGameObject("NodeParent");
  std::vector<NodeScript*> nodes;

  explicit Route(const std::vector<NodePlan>& plans) {
    path.NodeParent = &parent;
    for (const NodePlan& plan : plans) {
      GameObject& node = world.CreateGameObject("Node", &parent.transform());
      node.transform().SetPosition(plan.at);
      NodeScript& script = node.AddComponent<NodeScript>();
      script.Speed = plan.speed;
      script.CurvePoint = plan.curve;
      script.StopPoint = plan.stop;
      script.SmoothStopping = plan.smooth;
      script.StopTime = plan.stopTime;
      script.Car = &car;
      path.Nodes.push_back(&node);
      nodes.push_back(&script);
    }
    // Linked in a second pass because a node's AftNode does not exist yet while the first loop is
    // creating that node.
    for (std::size_t i = 0; i < nodes.size(); ++i) {
      nodes[i]->BefNode = i > 0 ? path.Nodes[i - 1] : nullptr;
      nodes[i]->AftNode = i + 1 < nodes.size() ? path.Nodes[i + 1] : nullptr;
    }
  }

  void Start(Vector3 at) {
    car.transform().SetPosition(at);
    car.SetActive(true);
  }
  Vector3 position() const { return car.transform().position(); }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Frame(kFrame);
  }
};

TEST(RoutePath, TheAverageNodeSpeedSetsTheReachAndTheTurningRate) {
  const struct {
    // Both nodes carry the same speed, so it is also the average. 20 and 49 share a band that ends
    // before 50. The reach does not simply grow with speed: 15 gives less than 11.9, and 300 less
    // than 200.
    float speed, threshold, rotation;
  } cases[] = {{11.9f, 0.35f, 30}, {15, 0.25f, 50}, {20, 0.95f, 100}, {49, 0.95f, 100}, {50, 1.35f, 120},
               {100, 1.55f, 150}, {200, 2.75f, 250}, {300, 2.5f, 350}, {1000, 2.5f, 350}};
  for (const auto& c : cases) {
    Route route({{{0, 0, 0}, c.speed}, {{100, 0, 0}, c.speed}});
    route.Start({0, 0, 0});
    EXPECT_FLOAT_EQ(route.path.NodeThreshold, c.threshold) << "average speed " << c.speed;
    EXPECT_FLOAT_EQ(route.path.RotationSpeed, c.rotation) << "average speed " << c.speed;
  }
}

TEST(RoutePath, RebuildingUsesItsOwnReachForTheFasterBands) {
  const struct {
    // At 50 the start gives 1.35 and the rebuild 1.55, at 100 it is 1.55 and then 1.95, while 20
    // and 300 come out the same both times.
    float speed, threshold;
  } cases[] = {{50, 1.55f}, {100, 1.95f}, {20, 0.95f}, {300, 2.5f}};
  for (const auto& c : cases) {
    Route route({{{0, 0, 0}, c.speed}, {{100, 0, 0}, c.speed}});
    route.Start({0, 0, 0});
    route.path.RecalculatePath();
    EXPECT_FLOAT_EQ(route.path.NodeThreshold, c.threshold) << "average speed " << c.speed;
  }
}

TEST(RoutePath, ACornerNodeBecomesAHundredCurvePointsBetweenItsEnds) {
  Route route({{{0, 0, 0}}, {{10, 0, 0}, 10, true}, {{10, 0, 10}}});
  NodeScript& corner = *route.nodes[1];
  corner.EntryDistance = 3;
  corner.ExitDistance = 30;  // clamped at the next node
  corner.UpdateCurvePoints();
  // Three units back from (10, 0, 0) towards the previous node is (7, 0, 0). The exit asks for 30
  // units, but the next node is only 10 away, so the curve ends on it.
  EXPECT_EQ(corner.CurveStartPoint, (Vector3{7, 0, 0}));
  EXPECT_EQ(corner.CurveEndPoint, (Vector3{10, 0, 10}));
  corner.ExitDistance = 3;
  corner.UpdateCurvePoints();

  route.Start({0, 0, 0});
  const std::vector<Vector3>& points = route.path.points;
  // Two end nodes plus 100 curve points. The curve fills indexes 1 to 100, and the corner node
  // itself is not on the path.
  ASSERT_EQ(points.size(), 102u);
  EXPECT_EQ(points[1], (Vector3{7, 0, 0}));
  EXPECT_EQ(points[100], (Vector3{10, 0, 3}));
  for (const Vector3& point : points) EXPECT_FALSE(point == (Vector3{10, 0, 0}));

  route.car.SetActive(false);
  route.car.SetActive(true);
  EXPECT_EQ(route.path.points.size(), 102u) << "re-enabling rebuilds, it does not append";
  EXPECT_EQ(route.path.NodesProperties.size(), 3u);
}

TEST(RoutePath, TwoNodesWithRepeatAreDrivenBackAndForth) {
  Route route({{{0, 0, 0}, 5}, {{10, 0, 0}, 5}});
  route.Start({0, 0, -4});
  std::vector<int> visits;  // which node the car was last close to
  // Nine seconds: under one to cover the 4 units to node 0, then about two for each 10-unit leg at
  // speed 5, which leaves time for four legs.
  for (int i = 0; i < 50 * 9; ++i) {
    route.Frames(1);
    const int near = Vector3::Distance(route.position(), {0, 0, 0}) < 0.4f    ? 0
                     : Vector3::Distance(route.position(), {10, 0, 0}) < 0.4f ? 1
                                                                             : -1;
    if (near >= 0 && (visits.empty() || visits.back() != near)) visits.push_back(near);
  }
  EXPECT_EQ(visits, (std::vector<int>{0, 1, 0, 1, 0}));
  route.Frames(25);  // heading back to node 0 by now, or soon after
  const Vector3 facing = route.car.transform().rotation() * motion::kForward;
  EXPECT_GT(std::abs(facing.x), 0.9f) << "turned along the road";
}

// Four rounded corners whose curves meet on the short sides: the first corner's curve begins where
// the last one's ends, so the path's first point is also its last.
TEST(RoutePath, ARingThatClosesOnItsFirstPointIsDrivenByOneFollowerLapAfterLap) {
  Route route({{{0, 0, 0}, 8, true}, {{20, 0, 0}, 8, true}, {{20, 0, 6}, 8, true}, {{0, 0, 6}, 8, true}});
  for (NodeScript* node : route.nodes) node->EntryDistance = node->ExitDistance = 3;
  // Needed before Start: it joins the last node to the first, and the distances just set then put
  // the first curve's start at (0, 0, 3), half-way along the short side.
  route.path.UpdateNodeLinks();
  route.Start({0, 0, 3});
  ASSERT_EQ(route.path.points.front(), route.path.points.back());

  int laps = 0;
  bool across = false;
  for (int i = 0; i < 50 * 60; ++i) {
    route.Frames(1);
    // A second follower started at the join would move the car as well, so the count is checked on
    // each step, not only at the end.
    ASSERT_EQ(route.path.RunningCoroutineCount(), 1) << "after " << i + 1 << " steps";
    // A lap counts only after the car has been past x = 17 and come back below 3, so lingering
    // near the start adds nothing. Sixty seconds at 8 units a second is 480 units, or about 9.6
    // laps.
    if (route.position().x > 17) across = true;
    if (across && route.position().x < 3) {
      across = false;
      ++laps;
    }
  }
  // About 50 units a lap at 8 units a second.
  EXPECT_GE(laps, 8);
}

TEST(RoutePath, AStopNodeHoldsTheVehicleForItsStopTime) {
  Route route({{{0, 0, 0}}, {{10, 0, 0}, 10, false, true, false, 2}, {{20, 0, 0}}});
  route.path.Repeat = false;
  route.Start({0, 0, 0});
  route.Frames(55);  // 1.1 s: arrived at full speed
  const float arrived = route.position().x;
  EXPECT_NEAR(arrived, 10, 0.36f);
  // Arrival is at about 1 s, so the 2 s wait ends near 3 s; the checks at 2.8 s and 3.2 s stand on
  // either side of that.
  route.Frames(85);  // 2.8 s
  EXPECT_EQ(route.position().x, arrived);
  route.Frames(20);  // 3.2 s
  EXPECT_GT(route.position().x, arrived + 1);
  route.Frames(100);
  EXPECT_NEAR(route.position().x, 20, 0.36f) << "without Repeat it stays at the last point";
}

TEST(RoutePath, ASmoothStopBrakesWithTheShareDrivenAndPullsAwayToFullSpeedHalfWay) {
  // Speeds 15 keep the reach set here, so braking rather than the reach ends the approach.
  Route route({{{0, 0, 0}, 15}, {{10, 0, 0}, 15, false, true, true, 1}, {{20, 0, 0}, 15}});
  route.path.Repeat = false;
  route.path.NodeThreshold = 0;
  route.Start({0, 0, 0});
  NodeScript& stop = *route.nodes[1];
  NodeScript& after = *route.nodes[2];
  route.Frames(1);  // at node 0
  bool braked = false;
  for (int i = 0; i < 50 * 10 && !(braked && stop.Speed == 15); ++i) {
    route.Frames(1);
    if (route.position().x > 0.5f && stop.Speed < 15) {
      // Half-way, at x = 5, the speed is 15 * 0.5 = 7.5. It is down to 0.05 at x = 10 * (1 - 0.05
      // / 15), about 9.967, hence the 9.96 below.
      EXPECT_NEAR(stop.Speed, 15 * (1 - route.position().x / 10), 1e-3) << "at x = " << route.position().x;
      braked = true;
    }
  }
  ASSERT_TRUE(braked);
  EXPECT_EQ(stop.Speed, 15) << "restored once the stop begins";
  const float stoppedAt = route.position().x;
  EXPECT_GT(stoppedAt, 9.96f) << "the stop begins once the speed is down to 0.05";
  route.Frames(45);  // 0.9 s of the 1 s wait
  EXPECT_EQ(route.position().x, stoppedAt);

  bool ramped = false;
  for (int i = 0; i < 50 * 5 && !(ramped && after.Speed == 15); ++i) {
    route.Frames(1);
    if (route.position().x > stoppedAt + 0.2f && after.Speed < 15) {
      const float share = (route.position().x - 10) / 10;
      // The speed climbs from 2 and reaches 15 at a share of 0.5; at a quarter of the leg it is 2
      // + 13 * 0.5 = 8.5.
      EXPECT_NEAR(after.Speed, 2 + 13 * 2 * share, 1e-3) << "at x = " << route.position().x;
      ramped = true;
    }
  }
  ASSERT_TRUE(ramped);
  EXPECT_NEAR(route.position().x, 15, 0.35f) << "full speed half-way, where the approach ends";
}

TEST(RoutePath, OneNodeIsTooFewToFollow) {
  test::LogCapture log;
  Route route(std::vector<NodePlan>{NodePlan{{5, 0, 0}}});
  route.Start({0, 0, 0});
  route.Frames(10);
  EXPECT_EQ(route.position(), (Vector3{0, 0, 0}));
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].message, "Too few nodes to follow");
}

TEST(RoutePath, ACornerIsNeverAStopAndTheEndsLinkOnlyWhenTheRouteRepeats) {
  Route route({{{0, 0, 0}, 10, true}, {{10, 0, 0}, 10, true, true}, {{10, 0, 10}, 10, true}});
  // The middle node was planned as both corner and stop; the edit hook keeps the corner and drops
  // the stop.
  route.nodes[1]->OnSettingsEdited();
  EXPECT_TRUE(route.nodes[1]->CurvePoint);
  EXPECT_FALSE(route.nodes[1]->StopPoint);

  route.path.UpdateNodeLinks();
  EXPECT_EQ(route.nodes[0]->BefNode, route.path.Nodes[2]);
  EXPECT_EQ(route.nodes[2]->AftNode, route.path.Nodes[0]);
  EXPECT_EQ(route.nodes[1]->CurveEndPoint, (Vector3{10, 0, 0})) << "no exit distance set";

  // Without Repeat the end nodes lose a neighbour, and a curve needs one on each side, so their
  // corner flags are cleared too.
  route.path.Repeat = false;
  route.path.UpdateNodeLinks();
  EXPECT_EQ(route.nodes[0]->BefNode, nullptr);
  EXPECT_EQ(route.nodes[2]->AftNode, nullptr);
  EXPECT_FALSE(route.nodes[0]->CurvePoint);
  EXPECT_FALSE(route.nodes[2]->CurvePoint);
  EXPECT_TRUE(route.nodes[1]->CurvePoint);
}

TEST(RoutePath, AddingNodesClosesTheRingAndRemovingDropsTheLast) {
  World world;
  GameObject& car = world.CreateGameObject("Car", nullptr, false);
  car.transform().SetPosition({3, 0, 3});
  CarPath& path = car.AddComponent<CarPath>();
  test::LogCapture log;
  GameObject& first = path.AddNode();
  GameObject& second = path.AddNode();
  ASSERT_NE(path.NodeParent, nullptr);
  EXPECT_EQ(log.lines.at(0).message, "No Node Parent set, creating one automatically");
  EXPECT_EQ(first.transform().position(), (Vector3{3, 0, 3}));
  EXPECT_EQ(&first.transform().parent()->gameObject(), path.NodeParent);
  NodeScript& a = *first.GetComponent<NodeScript>();
  NodeScript& b = *second.GetComponent<NodeScript>();
  EXPECT_EQ(a.AftNode, &second);
  EXPECT_EQ(a.BefNode, &second) << "the ring closes";
  EXPECT_EQ(b.BefNode, &first);
  EXPECT_EQ(b.Car, &car);

  b.RemoveNode();
  EXPECT_EQ(path.Nodes, (std::vector<GameObject*>{&first}));
  path.RemoveNode();
  EXPECT_TRUE(path.Nodes.empty());
  path.RemoveNode();
  EXPECT_EQ(log.lines.back().message, "No nodes to remove");
  world.Frame(0.02);
}

}  // namespace
}  // namespace omnibus
