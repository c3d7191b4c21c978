// Life in the streets: traffic on the far lane, a taxi going round the back street, and the
// pedestrians of the yard with the danger zone by the kerb.

#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "scenes/CityBuilder.h"
#include "scenes/CityLayout.h"
#include "scenes/CityScene.h"
#include "simulation/route/CarPath.h"
#include "simulation/route/NodeScript.h"
#include "simulation/street/MovingObject.h"
#include "simulation/street/PedestrianMovement.h"
#include "simulation/street/TrafficCarsSpawner.h"

#include <iterator>
#include <vector>

namespace omnibus::city {
namespace {

// Shared by cars and pedestrians. Cars index it directly, so kTrafficCars must not exceed its six
// entries; pedestrians wrap round with % 6.
constexpr Colour kCarColours[] = {{0.9f, 0.3f, 0.3f, 1}, {0.3f, 0.5f, 0.9f, 1}, {0.95f, 0.95f, 0.95f, 1},
                                  {0.3f, 0.75f, 0.45f, 1}, {0.98f, 0.6f, 0.2f, 1}, {0.55f, 0.4f, 0.75f, 1}};

void Traffic(CityParts& parts) {
  // Stays inactive until the pool is full, so the spawner never wakes with an empty list. The cars
  // themselves are left switched off here.
  GameObject& spawnerObject = Thing(parts.world, "TrafficCarsSpawner", nullptr, {48, 0, layout::kTrafficLaneZ}, false);
  TrafficCarsSpawner& spawner = spawnerObject.AddComponent<TrafficCarsSpawner>();
  spawner.minInterval = 2;
  spawner.maxInterval = 5;
  for (int i = 0; i < CityScenePools::kTrafficCars; ++i) {
    // Parked off-screen to the right, facing along the lane to the left.
    GameObject& car = Thing(parts.world, "TrafficCar", nullptr, {52, 0, layout::kTrafficLaneZ}, false);
    car.transform().SetRotation(Quaternion::Euler(0, -90, 0));
    Paint(car, LookShape::Car, LookLayer::Shadowed, kCarColours[i], {2.2f, 1.6f, 4.2f}, {0, 0.8f, 0});
    MovingObject& drive = car.AddComponent<MovingObject>();
    drive.moveDirection = {0, 0, 1};
    drive.speed = 9 + static_cast<float>(i % 3);
    // Derived from the speed so that slow and fast cars cover the same 110 units: at 9 that takes
    // about 12.2 s, at 11 exactly 10 s. Starting from x = 52, the run ends near x = -58.
    drive.ActiveDuration = 110.0f / drive.speed;  // across the whole town
    spawner.Cars.push_back(&car);
  }
  spawnerObject.SetActive(true);
}

struct RouteNode {
  Vector3 at;
  bool curve;
  bool stop;
};

// A ring round the back street with rounded corners and a taxi rank in the middle of its near side.
void TaxiRing(CityParts& parts) {
  // Listed in driving order, since the links below follow the index: along z = 60, then back along
  // z = 66. The short sides are 6 long, so an exit and an entry distance of 2.5 each still fit
  // between two corners.
  constexpr RouteNode kNodes[] = {{{-34, 0, 60}, true, false},
                                  {{0, 0, 60}, false, true},
                                  {{34, 0, 60}, true, false},
                                  {{34, 0, 66}, true, false},
                                  {{-34, 0, 66}, true, false}};
  // Starts halfway up the left short side, between the last node and the first.
  GameObject& taxi = Thing(parts.world, "Taxi", nullptr, {-34, 0, 63}, false);
  Look& look = Paint(taxi, LookShape::Car, LookLayer::Shadowed, {1, 0.82f, 0.15f, 1}, {2.2f, 1.7f, 4.4f}, {0, 0.85f, 0});
  look.label = "TAXI";
  CarPath& path = taxi.AddComponent<CarPath>();
  GameObject& parent = Thing(parts.world, "TaxiRoute", nullptr, {});
  path.NodeParent = &parent;
  std::vector<NodeScript*> nodes;
  for (const RouteNode& planned : kNodes) {
    GameObject& node = Thing(parts.world, "Node", &parent.transform(), planned.at);
    NodeScript& script = node.AddComponent<NodeScript>();
    script.CurvePoint = planned.curve;
    script.StopPoint = planned.stop;
    script.SmoothStopping = planned.stop;
    script.StopTime = 3;
    script.EntryDistance = 2.5f;
    script.ExitDistance = 2.5f;
    script.Speed = 8;
    script.Car = &taxi;
    // Called once this node's settings are final; its neighbours are linked only after the loop.
    script.OnSettingsEdited();
    path.Nodes.push_back(&node);
    nodes.push_back(&script);
  }
  // A second pass, because a node's successor does not exist yet while the node is being made.
  // Adding the size before subtracting keeps the unsigned index from wrapping below zero: with
  // five nodes, node 0 gets 4 as its predecessor, and node 4 gets 0 as its successor, which closes
  // the ring.
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i]->BefNode = path.Nodes[(i + nodes.size() - 1) % nodes.size()];
    nodes[i]->AftNode = path.Nodes[(i + 1) % nodes.size()];
  }
  // Needs the node list and both neighbours of each node, so it comes after the loop and before
  // the taxi is switched on.
  path.UpdateNodeLinks();
  taxi.SetActive(true);
}

// The trigger and the painted stripe share one footprint, x from -19 to -9 and z from -5 to -2;
// change both sizes together.
void DangerZone(CityParts& parts) {
  const Vector3 at{-14, 0, -3.5f};
  GameObject& zone = Thing(parts.world, "DangerZone", nullptr, at);
  zone.tag = "DangerZone";
  BoxCollider& box = zone.AddComponent<BoxCollider>();
  box.isTrigger = true;
  box.center = {0, 1, 0};
  box.size = {10, 2, 3};
  Paint(zone, LookShape::Stripe, LookLayer::Marking, {0.98f, 0.8f, 0.15f, 1}, {10, 0.05f, 3}).detail = 1;
}

void Pedestrians(CityParts& parts) {
  constexpr Vector3 kPlaces[] = {{-10, 0, 30}, {12, 0, 34}, {-22, 0, 6},  {22, 0, 6},
                                 {-6, 0, 44},  {8, 0, 46},  {-14, 0, -3}, {16, 0, -2}};
  // Ties the list to the pool size, so adding a place without raising kPedestrians fails to
  // compile.
  static_assert(std::size(kPlaces) == CityScenePools::kPedestrians);
  int number = 0;
  for (const Vector3 at : kPlaces) {
    GameObject& walker = Thing(parts.world, "Pedestrian", nullptr, at, false);
    walker.tag = "Pedestrian";
    NavAgent& agent = walker.AddComponent<NavAgent>();
    agent.speed = 2;
    agent.stoppingDistance = 0.5f;
    agent.radius = 0.4f;
    walker.AddComponent<Animator>();
    SphereCollider& collider = walker.AddComponent<SphereCollider>();
    collider.isTrigger = true;
    collider.center = {0, 1, 0};
    // Inside the agent's radius, so neighbours kept apart by the crowd do not touch.
    collider.radius = 0.3f;
    walker.AddComponent<PedestrianMovement>();
    // Shifted by three so the first walker takes the fourth colour; with eight walkers, the last
    // two repeat the colours of the first two.
    Look& look = Paint(walker, LookShape::Figure, LookLayer::Shadowed, kCarColours[(number + 3) % 6], {0.8f, 1.8f, 0.8f},
                       {0, 0.9f, 0});
    look.accent = parts.look.palette.building;
    // Switched on only when every component is configured, so nothing wakes with default settings.
    walker.SetActive(true);
    ++number;
  }
}

}  // namespace

void BuildStreet(CityParts& parts) {
  Traffic(parts);
  TaxiRing(parts);
  DangerZone(parts);
  Pedestrians(parts);
}

}  // namespace omnibus::city
