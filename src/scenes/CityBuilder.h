#pragma once
// The pieces every city scene is made of, in the order CityScene.cpp builds them. Each piece
// hands what later pieces need through CityParts.

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "platform/navigation/NavMesh.h"
#include "scenes/CityLooks.h"
#include "scenes/Look.h"

#include <string>
#include <vector>

namespace omnibus {

struct MainScreen;
class BoxCollider;
class Camera;
class CrowdManager;
class PlayableEffect;
class QueueManager;
class UpgradesManager;

namespace city {

struct CityParts {
  CityParts(World& inWorld, const CityLook& inLook, int index) : world(inWorld), look(inLook), cityIndex(index) {}

  World& world;
  const CityLook& look;
  int cityIndex;
  Camera* camera = nullptr;
  NavMeshBuildSource ground;  ///< Walkable ground and the obstacles met while building.
  QueueManager* queue = nullptr;
  BoxCollider* waitingArea = nullptr;
  CrowdManager* crowd = nullptr;
  PlayableEffect* moneyEffect = nullptr;  ///< The burst at the station, played per passenger called out.
  /// Shows the station grade and the optional buildings; its panel widgets are the main screen's.
  UpgradesManager* upgrades = nullptr;
};

/// An object at a world position, under `parent` (or a root).
GameObject& Thing(World& world, std::string name, Transform* parent, Vector3 position, bool active = true);
/// Gives `object` its look.
Look& Paint(GameObject& object, LookShape shape, LookLayer layer, Colour colour, Vector3 size,
            Vector3 offset = {});

/// A burst of coins "<name>/Coins" at `at`: a sparkle of `colour` and `size` (world units) that
/// each Play shows for `lifetime` game seconds.
PlayableEffect& CoinSparkle(World& world, std::string name, Vector3 at, Colour colour, float size, float lifetime);

/// A face over a head, `angry` or happy, switched off: what FaceTemplate shows.
GameObject& MakeFace(World& world, Transform* parent, bool angry);
/// The face over a head: `angry` or happy. A face that has had its moment is shown again
/// rather than made anew, so faces cost nothing once each passenger has had one of each.
Prefab FaceTemplate(bool angry);
/// The tutorial's pointing hand, drawn `lift` above where it is placed (clear of a sign there).
Prefab TutorialHandTemplate(Vector3 lift = {});

void BuildCore(CityParts& parts);
void BuildCamera(CityParts& parts);
void BuildGround(CityParts& parts);
void BuildNavMesh(CityParts& parts);
void BuildStation(CityParts& parts);
void BuildCrowd(CityParts& parts);
void BuildBuses(CityParts& parts);
void BuildStreet(CityParts& parts);
void BuildDecor(CityParts& parts);
/// Hands the main screen's lines and buttons to the upgrades (made with the station) and binds
/// each button to its action.
void BuildUpgrades(CityParts& parts, const MainScreen& screen);
/// The taps on the station and the empty pads; after the station and the amenities.
void BuildWorldTaps(CityParts& parts, const MainScreen& screen);
/// The tutorial of a first game: its speech bubble, introduction and handler; after the main
/// screen and the buses.
void BuildTutorial(CityParts& parts);

}  // namespace city
}  // namespace omnibus
