/*
 * Assembles a city scene from small builders that share one CityParts. Thing and Paint make and
 * dress the objects, and the effect, face and hand helpers build on them or on the World directly.
 * Objects whose components need values at start are created inactive, filled in and switched on
 * last. BuildCityScene fixes the order of the builders, since later ones use what earlier ones
 * left in the parts, such as the ground the navigation mesh is made from.
 */
#include "scenes/CityScene.h"

#include "platform/camera/Camera.h"
#include "platform/core/Quaternion.h"
#include "progression/statistics/PlayStatistics.h"
#include "scenes/AnalyticsObjects.h"
#include "scenes/CityAmenities.h"
#include "scenes/CityBuilder.h"
#include "scenes/CityLayout.h"
#include "scenes/CitySound.h"
#include "scenes/MainScreen.h"
#include "scenes/StationParts.h"
#include "simulation/camera/CameraFollow.h"
#include "simulation/camera/PanZoom.h"
#include "simulation/decor/DecorBehaviours.h"
#include "state/economy/GameHandler.h"
#include "state/persistence/PersistData.h"

#include <utility>

namespace omnibus {
namespace city {

// `position` is in world units even with a parent: CoinSparkle passes the same point for the
// effect and its child. The object is placed before it is activated. Pass false for `active` when
// components must be set up first, and then call SetActive(true) yourself.
GameObject& Thing(World& world, std::string name, Transform* parent, Vector3 position, bool active) {
  GameObject& object = world.CreateGameObject(std::move(name), parent, false);
  object.transform().SetPosition(position);
  if (active) object.SetActive(true);
  return object;
}

// The accent starts out equal to the main colour, so a look with one colour needs nothing more;
// callers set a second colour or a detail through the returned reference.
Look& Paint(GameObject& object, LookShape shape, LookLayer layer, Colour colour, Vector3 size, Vector3 offset) {
  Look& look = object.AddComponent<Look>();
  look.shape = shape;
  look.layer = layer;
  look.colour = colour;
  look.accent = colour;
  look.size = size;
  look.offset = offset;
  return look;
}

// The visible burst is a child that starts inactive, while the BurstEffect that refers to it sits
// on the active parent. Nothing is seen until the effect is played.
PlayableEffect& CoinSparkle(World& world, std::string name, Vector3 at, Colour colour, float size, float lifetime) {
  GameObject& effect = Thing(world, std::move(name), nullptr, at);
  GameObject& burst = Thing(world, "Coins", &effect.transform(), at, false);
  Paint(burst, LookShape::Sparkle, LookLayer::Overlay, colour, {size, size, size});
  ActiveDuration& shown = burst.AddComponent<ActiveDuration>();
  shown.UnscaledTime = false;
  shown.Lifetime = lifetime;
  BurstEffect& play = effect.AddComponent<BurstEffect>();
  play.burst = &burst;
  return play;
}

namespace {

// MakeFace names a face with this and FaceTemplate searches by it. Both must use the same text, or
// no face would be found again and each call would add another.
const char* FaceName(bool angry) { return angry ? "AngryFace" : "HappyFace"; }

}  // namespace

// Returns the face still inactive, so the caller decides when its 2 seconds begin.
GameObject& MakeFace(World& world, Transform* parent, bool angry) {
  GameObject& face = world.CreateGameObject(FaceName(angry), parent, false);
  Look& look = Paint(face, LookShape::Face, LookLayer::Overlay,
                     angry ? Colour{0.93f, 0.33f, 0.27f, 1} : Colour{1, 0.84f, 0.2f, 1}, {1.4f, 1.4f, 0.2f});
  look.detail = angry ? 1 : 0;
  face.AddComponent<LookAt>();
  ActiveDuration& lifetime = face.AddComponent<ActiveDuration>();
  lifetime.Lifetime = 2;
  return face;
}

// Reuses faces under the parent instead of piling them up: a hidden one of the same kind is
// switched on, else the first visible one is restarted, and only with neither is a new one made.
// Without a parent there is nowhere to search, so each call makes a new face. `angry` is captured
// by value, so the template can outlive this call.
Prefab FaceTemplate(bool angry) {
  return [angry](Transform* parent) -> GameObject& {
    const char* name = FaceName(angry);
    if (parent != nullptr) {
      GameObject* shown = nullptr;
      for (std::size_t i = 0; i < parent->childCount(); ++i) {
        GameObject& child = parent->GetChild(i).gameObject();
        if (child.name != name) continue;
        if (!child.activeSelf()) {
          child.SetActive(true);
          return child;
        }
        // Only remembered, because a hidden face further on is still preferred to restarting a
        // visible one.
        if (shown == nullptr) shown = &child;
      }
      // A second face of a kind would sit exactly on the first: the first starts its moment over.
      if (shown != nullptr) {
        shown->SetActive(false);
        shown->SetActive(true);
        return *shown;
      }
    }
    // The World is looked up when the template is called, not when it is made.
    GameObject& face = MakeFace(World::current(), parent, angry);
    face.SetActive(true);
    return face;
  };
}

// Unlike FaceTemplate, each call makes a new hand. `lift` goes into the look's offset, so the
// picture is raised while the object keeps its own position.
Prefab TutorialHandTemplate(Vector3 lift) {
  return [lift](Transform* parent) -> GameObject& {
    GameObject& hand = World::current().CreateGameObject("TutorialHand", parent, false);
    Paint(hand, LookShape::Marker, LookLayer::Overlay, {1, 1, 1, 1}, {1.2f, 1.6f, 0.2f}, lift);
    hand.AddComponent<LookAt>();
    SineWaveScale& bob = hand.AddComponent<SineWaveScale>();
    bob.speed = 6;
    bob.scaleFactor = 0.15f;
    hand.SetActive(true);
    return hand;
  };
}

void BuildCore(CityParts& parts) {
  // Awake before the load, which may pay offline earnings.
  parts.world.CreateGameObject("PlayStatistics").AddComponent<PlayStatistics>();
  parts.world.CreateGameObject("GameHandler").AddComponent<GameHandler>();
  parts.world.CreateGameObject("PersistData").AddComponent<PersistData>();
}

// The eye stays inactive until PanZoom has its camera and its limits. The camera is then stored in
// the parts for the builders that follow.
void BuildCamera(CityParts& parts) {
  GameObject& eye = Thing(parts.world, "Main Camera", nullptr, layout::kCameraStart, false);
  eye.tag = "MainCamera";
  eye.transform().SetRotation(Quaternion::Euler(layout::kCameraPitch, 0, 0));
  Camera& camera = eye.AddComponent<Camera>();
  camera.orthographic = true;
  PanZoom& pan = eye.AddComponent<PanZoom>();
  pan.cam = &camera;
  pan.zoomOutMin = 8;
  pan.zoomOutMax = 26;
  // Bounds of the camera's own x and z: the town from the lawn over the road to the landmark.
  pan.MinX = -40;
  pan.MaxX = 40;
  // These two limit z. At 40 up and 70 degrees down, the centre of the view meets the ground about
  // 14.6 further on, so the start at z -12 looks at about 2.6, just in front of the station's
  // middle, and the limit of 50 at about 64.6.
  pan.MinY = -40;
  pan.MaxY = 50;
  // However wide the window, the view ends at the ground's sides, where the traffic comes and goes.
  pan.WorldMinX = layout::kGroundCenter.x - layout::kGroundSize.x / 2;
  pan.WorldMaxX = layout::kGroundCenter.x + layout::kGroundSize.x / 2;
  eye.SetActive(true);
  parts.camera = &camera;

  // Cloud shadows drift over the town with the view, a little behind it.
  GameObject& clouds = Thing(parts.world, "CloudShadows", nullptr, {4, 12, 10});
  Look& shadow = Paint(clouds, LookShape::Slab, LookLayer::Overlay, {0.2f, 0.25f, 0.35f, 0.12f}, {14, 0.1f, 8});
  shadow.detail = 1;
  clouds.AddComponent<CameraFollow>().target = &eye.transform();
}

}  // namespace city

void BuildCityScene(World& world, int cityIndex) {
  // An index outside the table throws here, before any object has been made. The parts live only
  // for this call, so no component may keep a reference to them.
  city::CityParts parts{world, LookOfCity(cityIndex), cityIndex};
  // Built first because BuildUpgrades and BuildWorldTaps take the screen as an argument.
  const MainScreen screen = BuildMainScreen(world);
  city::BuildCore(parts);
  city::BuildCamera(parts);
  city::BuildGround(parts);
  // Has to follow BuildGround, which supplies the walkable area and the obstacles. A new builder
  // that adds obstacles belongs above this line.
  city::BuildNavMesh(parts);
  city::BuildStation(parts);
  city::BuildUpgrades(parts, screen);
  city::BuildCrowd(parts);
  city::BuildBuses(parts);
  city::BuildStreet(parts);
  city::BuildDecor(parts);
  city::BuildAmenities(parts);
  city::BuildWorldTaps(parts, screen);
  city::BuildTutorial(parts);
  BuildSoundObjects(world);
  BuildSessionEvents(world);
}

}  // namespace omnibus
