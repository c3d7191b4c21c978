#pragma once
// A small station yard for the simulation tests: a new game (in a throw-away data folder), the
// station queue with its points, and helpers that make passengers, buses and the camera.
// Objects are made inactive, configured, then activated, as scene content does.

#include "platform/animation/Animator.h"
#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"
#include "platform/input/InputFeed.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavMesh.h"
#include "platform/physics/Collider.h"
#include "platform/random/Random.h"
#include "simulation/bus/BusManager.h"
#include "simulation/bus/BusMovement.h"
#include "simulation/crowd/CrowdManager.h"
#include "simulation/crowd/PeopleSmiley.h"
#include "simulation/hooks/SimulationHooks.h"
#include "simulation/passenger/SimpleNav.h"
#include "simulation/queue/QueueManager.h"
#include "state/LiveGame.h"

#include <string>
#include <vector>

namespace omnibus::testing {

/// Records every call the simulation makes into the other subsystems.
struct HookSpy : StationSoundPlayer, HapticPulses, QuestEventListener, DangerZonePopUp {
  std::vector<StationSound> sounds;
  int lightPulses = 0;
  int selectionPulses = 0;
  int questEvents = 0;
  std::vector<std::string> popUps;

  void PlaySound(StationSound sound) override { sounds.push_back(sound); }
  void LightImpact() override { ++lightPulses; }
  void Selection() override { ++selectionPulses; }
  void OnQuestRelatedEvent() override { ++questEvents; }
  void ShowDangerZonePopUp(const std::string& text) override { popUps.push_back(text); }
};

struct Station {
  static constexpr double kFrame = 1.0 / 32;  ///< Exact in binary; 32 frames per second.

  LiveGame game;
  World& world = game.world;
  GameHandler& economy = game.economy;
  NewGameDataModel& data = game.data;
  HookSpy hooks;
  QueueManager* queue = nullptr;
  GameObject* waitingArea = nullptr;

  Station() {
    Random::InitState(7);
    Screen::SetSize(540, 960);
    GameHandler::AvgFPS = 60;
    SimulationHooks::sounds = &hooks;
    SimulationHooks::haptics = &hooks;
    SimulationHooks::quests = &hooks;
    SimulationHooks::dangerZonePopUp = &hooks;

    GameObject& yard = world.CreateGameObject("Queue", nullptr, false);
    queue = &yard.AddComponent<QueueManager>();
    queue->BusPoint = &Point("BusPoint", {0, 0, -10});
    queue->StationPosition = &Point("StationPosition", {0, 0, 10});
    queue->StationExit = &Point("StationExit", {3, 0.5f, 10});
    queue->entrancePosition = &Point("Entrance", {0, 0, 5});
    yard.SetActive(true);

    NavMeshBuildSource ground;
    ground.AddGround({{0, -0.5f, 0}, {60, 1, 60}});
    world.system<NavMeshSystem>().Build(ground, {});

    waitingArea = &world.CreateGameObject("WaitingArea");
    BoxCollider& box = waitingArea->AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {20, 0, 20};
    box.size = {4, 1, 2};
  }

  ~Station() {
    GameHandler::AvgFPS = 0;
    SimulationHooks::sounds = nullptr;
    SimulationHooks::haptics = nullptr;
    SimulationHooks::quests = nullptr;
    SimulationHooks::dangerZonePopUp = nullptr;
  }

  NewCityModel& city() { return game.city(); }

  Transform& Point(const std::string& name, Vector3 at) {
    GameObject& point = world.CreateGameObject(name);
    point.transform().SetPosition(at);
    return point.transform();
  }

  void Frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) world.Frame(seconds);
  }

  /// A pooled passenger: inactive until spawned.
  SimpleNav& Passenger(Vector3 at = {0, 0.5f, 0}) {
    GameObject& body = world.CreateGameObject("Passenger", nullptr, false);
    body.tag = "Player";
    body.transform().SetPosition(at);
    body.AddComponent<NavAgent>();
    body.AddComponent<Animator>();
    body.AddComponent<PeopleSmiley>();
    SphereCollider& collider = body.AddComponent<SphereCollider>();
    collider.isTrigger = true;
    SimpleNav& nav = body.AddComponent<SimpleNav>();
    nav.WaitingArea = waitingArea->GetComponent<BoxCollider>();
    return nav;
  }

  /// A passenger that is inside the station, as if it had walked in.
  SimpleNav& PassengerInStation() {
    SimpleNav& nav = Passenger();
    nav.wasInStation = true;
    queue->pedsInStationList.push_back(&nav);
    return nav;
  }

  /// A collider with a tag, for the agents' trigger callbacks.
  Collider& Tagged(const std::string& tag) {
    GameObject& object = world.CreateGameObject(tag);
    object.tag = tag;
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.isTrigger = true;
    box.center = {0, -100, 0};
    return box;
  }

  /// An orthographic camera looking straight down on (x, z) from 20 units up.
  Camera& TopCamera(float x = 0, float z = 0) {
    GameObject& eye = world.CreateGameObject("Main Camera", nullptr, false);
    eye.tag = "MainCamera";
    eye.transform().SetPosition({x, 20, z});
    eye.transform().SetRotation(Quaternion::Euler(90, 0, 0));
    Camera& camera = eye.AddComponent<Camera>();
    eye.SetActive(true);
    return camera;
  }

  /// Ground the tap rays land on.
  void Ground() {
    GameObject& ground = world.CreateGameObject("Ground");
    BoxCollider& box = ground.AddComponent<BoxCollider>();
    box.center = {0, -0.5f, 0};
    box.size = {200, 1, 200};
  }

  InputFeed& input() { return world.system<InputFeed>(); }

  /// Holds the primary pointer down on the screen point above `world` for the next frame.
  void HoldPointerOver(Camera& camera, Vector3 worldPoint) {
    input().SetMousePosition(camera.WorldToScreenPoint(worldPoint));
    input().SetMouseButton(0, true);
  }
  void ReleasePointer() { input().SetMouseButton(0, false); }
};

}  // namespace omnibus::testing
