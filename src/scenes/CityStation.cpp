// The station yard: the queue and its points, the six station grades (shown by the upgrades
// manager) with the burst a new grade goes up with, the triggers at the doors, the waiting area,
// and the crowd with its spawners and passenger pools.

#include "platform/animation/Animator.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Collider.h"
#include "progression/upgrades/UpgradesManager.h"
#include "scenes/CityBuilder.h"
#include "scenes/CityLayout.h"
#include "scenes/CityScene.h"
#include "scenes/StationParts.h"
#include "scenes/StationTally.h"
#include "simulation/crowd/CrowdManager.h"
#include "simulation/crowd/PassengerPool.h"
#include "simulation/crowd/PeopleSmiley.h"
#include "simulation/crowd/PeopleSpawner.h"
#include "simulation/decor/DecorBehaviours.h"
#include "simulation/passenger/SimpleNav.h"
#include "simulation/queue/Building_Station.h"
#include "simulation/queue/QueueManager.h"

#include <array>
#include <string>

namespace omnibus::city {
namespace {

Transform& Point(CityParts& parts, const char* name, Transform* parent, Vector3 at) {
  return Thing(parts.world, name, parent, at).transform();
}

BoxCollider& Box(GameObject& object, Vector3 worldCenter, Vector3 size, bool trigger) {
  BoxCollider& box = object.AddComponent<BoxCollider>();
  box.isTrigger = trigger;
  box.center = object.transform().InverseTransformPoint(worldCenter);
  box.size = size;
  return box;
}

// Both signs are built; each edition keeps only its own.
void Signs(CityParts& parts, GameObject& building, float height) {
  struct Wording {
    const char* text;
    bool global;
  };
  for (const Wording wording : {Wording{"BUS STATION", true}, Wording{"汽车站", false}}) {
    const Vector3 at = layout::kStationCenter + Vector3{0, height + 1.2f, 4.2f};
    GameObject& sign = Thing(parts.world, "StationSign", &building.transform(), at, false);
    Look& look = Paint(sign, LookShape::Sign, LookLayer::Overlay, parts.look.palette.stationRoof, {7, 1.4f, 0.2f});
    look.accent = parts.look.palette.marking;
    look.label = wording.text;
    sign.AddComponent<LookAt>();
    ActivateOnBuild& edition = sign.AddComponent<ActivateOnBuild>();
    edition.Global = wording.global;
    edition.Orvale = !wording.global;
    sign.SetActive(true);
  }
}

GameObject& StationBuilding(CityParts& parts, int grade) {
  const CityPalette& palette = parts.look.palette;
  const Vector3 footprint = layout::kStationFootprint;
  const float height = 3.5f + static_cast<float>(grade);
  GameObject& building = Thing(parts.world, "StationBuilding" + std::to_string(grade), nullptr,
                               layout::kStationCenter, false);
  Look& look = Paint(building, LookShape::Block, LookLayer::Shadowed, palette.station,
                     {footprint.x - static_cast<float>(6 - grade) * 0.5f, height, footprint.z}, {0, height / 2, 0});
  look.accent = palette.stationRoof;
  look.detail = grade;

  Building_Station& station = building.AddComponent<Building_Station>();
  station.EnterPoint = &Point(parts, "EnterPoint", &building.transform(), layout::kStationEnter);
  station.ExitPoint = &Point(parts, "ExitPoint", &building.transform(), layout::kStationExit);

  Signs(parts, building, height);
  // The station clock over the yard door ticks on real time.
  const Vector3 clockAt = layout::kStationCenter + Vector3{0, height - 1.2f, 4.1f};
  GameObject& clock = Thing(parts.world, "StationClock", &building.transform(), clockAt);
  Paint(clock, LookShape::Sign, LookLayer::Overlay, {1, 1, 1, 1}, {1.6f, 1.6f, 0.1f}).detail = 1;
  GameObject& hand = Thing(parts.world, "ClockHand", &clock.transform(), clockAt);
  Paint(hand, LookShape::Stripe, LookLayer::Overlay, {0.15f, 0.15f, 0.2f, 1}, {0.12f, 0.7f, 0.05f}, {0, 0.35f, 0});
  hand.AddComponent<DiscreteRotation>().AnglePerRotation = -6;
  return building;
}

void MoneyEffect(CityParts& parts) {
  parts.moneyEffect = &CoinSparkle(parts.world, "StationMoneyEffect", layout::kStationExit + Vector3{0, 2, 0},
                                   {1, 0.82f, 0.2f, 1}, 2, 0.6f);
}

// The burst a new station grade goes up with, over the whole building.
PlayableEffect& StationUpgradeBurst(CityParts& parts) {
  const Vector3 at = layout::kStationCenter + Vector3{0, 5, 0};
  GameObject& effect = Thing(parts.world, "StationUpgradeParticle", nullptr, at, false);
  Paint(effect, LookShape::Sparkle, LookLayer::Overlay, {1, 0.93f, 0.6f, 1}, {14, 14, 14}).detail = 2;
  ActiveDuration& lifetime = effect.AddComponent<ActiveDuration>();
  lifetime.UnscaledTime = false;
  lifetime.Lifetime = 1.2f;
  BurstEffect& play = effect.AddComponent<BurstEffect>();
  play.burst = &effect;
  return play;
}

constexpr Colour kShirts[] = {{0.95f, 0.45f, 0.35f, 1}, {0.35f, 0.6f, 0.95f, 1}, {0.98f, 0.78f, 0.3f, 1},
                              {0.5f, 0.8f, 0.45f, 1},   {0.75f, 0.5f, 0.85f, 1}, {0.3f, 0.75f, 0.75f, 1}};

// What every passenger of a city shares; the pool keeps it to make more during play.
struct PassengerKind {
  World* world;
  BoxCollider* waitingArea;
  Colour trousers;
};

GameObject& Passenger(const PassengerKind& kind, Transform* parent, Vector3 at, int number) {
  GameObject& body = Thing(*kind.world, "Passenger", parent, at, false);
  body.tag = "Player";
  NavAgent& agent = body.AddComponent<NavAgent>();
  agent.speed = 2.33f;
  // Called passengers start at ten times their walk and must reach the bus within its stop.
  agent.acceleration = 40;
  agent.angularSpeed = 720;
  agent.stoppingDistance = 1;
  agent.radius = 0.4f;
  body.AddComponent<Animator>();
  PeopleSmiley& smiley = body.AddComponent<PeopleSmiley>();
  smiley.AngryFaces = {FaceTemplate(true)};
  smiley.HappyFaces = {FaceTemplate(false)};
  SphereCollider& collider = body.AddComponent<SphereCollider>();
  collider.isTrigger = true;
  collider.center = {0, 1, 0};
  // Inside the agent's radius, so neighbours kept apart by the crowd do not touch.
  collider.radius = 0.3f;
  SimpleNav& nav = body.AddComponent<SimpleNav>();
  nav.WaitingArea = kind.waitingArea;
  nav.tutorialHand = TutorialHandTemplate();
  nav.isTutorialPassenger = number == 0;
  body.AddComponent<PassengerTally>();
  // One face of each kind made now, so a running city makes none.
  MakeFace(*kind.world, &body.transform(), true);
  MakeFace(*kind.world, &body.transform(), false);
  Look& look = Paint(body, LookShape::Figure, LookLayer::Shadowed, kShirts[number % 6], {0.8f, 1.8f, 0.8f}, {0, 0.9f, 0});
  look.accent = kind.trousers;
  return body;
}

}  // namespace

void BuildStation(CityParts& parts) {
  GameObject& queueObject = Thing(parts.world, "QueueManager", nullptr, {}, false);
  QueueManager& queue = queueObject.AddComponent<QueueManager>();
  queue.BusPoint = &Point(parts, "BusPoint", nullptr, layout::kBusPoint);
  queue.entrancePosition = &Point(parts, "entrancePosition", nullptr, layout::kYardEntrance);
  queueObject.SetActive(true);
  parts.queue = &queue;

  GameObject& upgradesObject = Thing(parts.world, "UpgradesManager", nullptr, layout::kStationCenter);
  UpgradesManager& upgrades = upgradesObject.AddComponent<UpgradesManager>();
  const std::array<GameObject**, UpgradesManager::kStationBuildings> buildings = {
      &upgrades.StationBuilding1, &upgrades.StationBuilding2, &upgrades.StationBuilding3,
      &upgrades.StationBuilding4, &upgrades.StationBuilding5, &upgrades.StationBuilding6};
  for (int grade = 1; grade <= UpgradesManager::kStationBuildings; ++grade) {
    *buildings[static_cast<std::size_t>(grade - 1)] = &StationBuilding(parts, grade);
  }
  upgrades.StationUpgradeParticle = &StationUpgradeBurst(parts);
  parts.upgrades = &upgrades;
  // Until the grade is shown on the first frame, the doors are those of the first grade.
  Building_Station& first = *upgrades.StationBuilding1->GetComponent<Building_Station>();
  queue.StationPosition = first.EnterPoint;
  queue.StationExit = first.ExitPoint;

  GameObject& enter = Thing(parts.world, "StationEnter", nullptr, layout::kStationEnter);
  enter.tag = "StationEnter";
  Box(enter, {0, 1, 11}, {6, 2, 3}, true);

  GameObject& entrance = Thing(parts.world, "YardEntrance", nullptr, layout::kYardEntrance);
  entrance.tag = "Entrance";
  Box(entrance, layout::kYardEntrance + Vector3{0, 0.5f, 0}, {4, 2, 4}, true);

  // Only the waiting area's bounds are read; it lies in the ground, under the walkers.
  GameObject& area = Thing(parts.world, "WaitingArea", nullptr, layout::kWaitingAreaCenter);
  parts.waitingArea = &Box(area, layout::kWaitingAreaCenter, layout::kWaitingAreaSize, false);
  // Painted on the yard, so players see where the crowd gathers.
  const Vector3 areaSize = layout::kWaitingAreaSize;
  Paint(area, LookShape::Slab, LookLayer::Marking, parts.look.palette.marking, {areaSize.x, 0.02f, areaSize.z},
        {0, -layout::kWaitingAreaCenter.y + 0.02f, 0})
      .detail = 1;

  MoneyEffect(parts);
}

void BuildCrowd(CityParts& parts) {
  GameObject& crowdObject = Thing(parts.world, "CrowdManager", nullptr, {});
  CrowdManager& crowd = crowdObject.AddComponent<CrowdManager>();
  parts.crowd = &crowd;
  const PassengerKind kind{&parts.world, parts.waitingArea, parts.look.palette.road};
  int number = 0;
  for (const Vector3 at : layout::kSpawners) {
    GameObject& spawnPoint = Thing(parts.world, "PeopleSpawner", nullptr, at);
    PeopleSpawner& spawner = spawnPoint.AddComponent<PeopleSpawner>();
    for (int i = 0; i < CityScenePools::kPassengersPerSpawner; ++i) {
      spawner.peoplePool.push_back(&Passenger(kind, nullptr, at, number++));
    }
    crowd.Spawners.push_back(&spawner);
  }
  // A bigger station or bus gets more passengers, made the same way, numbered on.
  PassengerPool& pool = crowdObject.AddComponent<PassengerPool>();
  pool.Crowd = &crowd;
  pool.PassengerTemplate = [kind, number](Transform* parent) mutable -> GameObject& {
    return Passenger(kind, parent, parent != nullptr ? parent->position() : Vector3{}, number++);
  };
}

}  // namespace omnibus::city
