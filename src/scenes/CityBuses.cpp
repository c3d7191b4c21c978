// The buses: the route they drive as an animation, the pool, the golden bus and the dispatcher.

#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "scenes/CityBuilder.h"
#include "scenes/CityLayout.h"
#include "scenes/CityScene.h"
#include "scenes/StationTally.h"
#include "simulation/bus/BusAppearance.h"
#include "simulation/bus/BusManager.h"
#include "simulation/bus/BusMovement.h"
#include "simulation/decor/DecorBehaviours.h"

#include <memory>
#include <string>

namespace omnibus::city {
namespace {

// In from the left along the far side of the lane, pulling in to the kerb for the stop and back
// out after it. The bus covers about 6 units per clip second on every stretch.
std::shared_ptr<const AnimationClip> RouteClip() {
  auto clip = std::make_shared<AnimationClip>();
  clip->name = "BusRoute";
  clip->rotation = ClipRotation::FacePath;
  clip->length = layout::kRouteEndTime;
  const float stop = layout::kRouteStopTime;
  clip->keys = {
      {0, layout::kRouteStart, {}},
      {stop - 2, {-12, 0, layout::kRouteStart.z}, {}},
      {stop, layout::kStopPosition, {}},
      {stop + 2, {12, 0, layout::kRouteEnd.z}, {}},
      {layout::kRouteEndTime, layout::kRouteEnd, {}},
  };
  clip->events = {{stop, "StopTheBus"}, {stop, "ReadyForPassengers"}, {layout::kRouteEndTime, "SetSelfInactive"}};
  clip->Validate();
  return clip;
}

struct BodyKind {
  const char* name;
  float length;
};
constexpr BodyKind kBodies[] = {{"SmallBus", 6}, {"MidBus", 8}, {"LargeBus", 10}};

GameObject& Bus(CityParts& parts, const std::shared_ptr<const AnimationClip>& route, std::string name, Colour colour,
                bool golden, bool tutorial) {
  GameObject& bus = Thing(parts.world, std::move(name), nullptr, layout::kRouteStart, false);
  bus.tag = "Bus";
  Animator& drive = bus.AddComponent<Animator>();
  // Held until the bus's first frame sets the cruise speed of the line.
  drive.speed = 0;
  drive.Play(route);
  bus.AddComponent<AnimationEvents>();

  BusAppearance& appearance = bus.AddComponent<BusAppearance>();
  BusMovement& movement = bus.AddComponent<BusMovement>();
  movement.StationMoneyEffect = parts.moneyEffect;
  movement.isGoldenBus = golden;
  movement.isTutorialBus = tutorial;
  // Over the seat counter, which would hide its palm.
  movement.tutorialHand = TutorialHandTemplate({0, 1.4f, 0});
  GameObject* bodies[3] = {};
  for (int i = 0; i < 3; ++i) {
    GameObject& body = Thing(parts.world, kBodies[i].name, &bus.transform(), layout::kRouteStart, false);
    Look& look = Paint(body, LookShape::Bus, LookLayer::Shadowed, colour, {2.6f, 3, kBodies[i].length}, {0, 1.5f, 0});
    look.accent = {0.75f, 0.9f, 1, 1};
    look.detail = i;
    movement.bodyAnimators.push_back(&body.AddComponent<Animator>());
    bodies[i] = &body;
  }
  appearance.SmallBus = bodies[0];
  appearance.MidBus = bodies[1];
  appearance.LargeBus = bodies[2];

  // Reaches over the kerb, so passengers running to the stop board while it waits.
  BoxCollider& reach = bus.AddComponent<BoxCollider>();
  reach.isTrigger = true;
  reach.center = {0, 1.6f, 0};
  reach.size = {9, 3, 9};
  bus.AddComponent<BusTally>();

  GameObject& seats = Thing(parts.world, "SeatCounter", &bus.transform(), layout::kRouteStart + Vector3{0, 4.2f, 0});
  Look& counter = Paint(seats, LookShape::Sign, LookLayer::Overlay, {1, 1, 1, 0.9f}, {2.4f, 0.9f, 0.1f});
  counter.liveLabel = &movement.CurrentSeatingText;
  seats.AddComponent<LookAt>();
  return bus;
}

}  // namespace

void BuildBuses(CityParts& parts) {
  const std::shared_ptr<const AnimationClip> route = RouteClip();
  GameObject& managerObject = Thing(parts.world, "BusManager", nullptr, {}, false);
  BusManager& manager = managerObject.AddComponent<BusManager>();
  for (int i = 0; i < CityScenePools::kBuses; ++i) {
    manager.BusPool.push_back(&Bus(parts, route, "Bus_" + std::to_string(i), parts.look.palette.bus, false, i == 0));
  }
  manager.GoldenBus = &Bus(parts, route, "GoldenBus", {1, 0.8f, 0.15f, 1}, true, false);
  managerObject.SetActive(true);
}

}  // namespace omnibus::city
