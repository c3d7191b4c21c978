// The ground of a city: the slab the taps land on, the road, the yard, the town houses and the
// landmark, and the navigation mesh walked between them.

#include "platform/physics/Collider.h"
#include "scenes/CityBuilder.h"
#include "scenes/CityLayout.h"
#include "scenes/CityScene.h"
#include "simulation/crowd/PassengerPool.h"
#include "simulation/decor/DecorBehaviours.h"

#include <cmath>

namespace omnibus::city {
namespace {

// A flat piece of ground of `size` (x, z) whose top lies at `top`.
void Slab(CityParts& parts, const char* name, Vector3 center, float sizeX, float sizeZ, Colour colour,
          LookLayer layer = LookLayer::Ground, float top = 0) {
  // The object's y is `top` and center.y is ignored. The look is 0.1 thick and shifted down by
  // half of that, which brings its upper face exactly to `top`.
  GameObject& slab = Thing(parts.world, name, nullptr, {center.x, top, center.z});
  Paint(slab, LookShape::Slab, layer, colour, {sizeX, 0.1f, sizeZ}, {0, -0.05f, 0});
}

void Houses(CityParts& parts) {
  const CityPalette& palette = parts.look.palette;
  for (int row = 0; row < parts.look.houseRows; ++row) {
    for (int side = -1; side <= 1; side += 2) {
      // Adding 3 keeps the operand of % from going negative at row 0, side -1. Heights are 6, 7.5
      // or 9, and the two sides of a row always differ: row 0 gives 2 on the left, so 9, and 1 on
      // the right, so 7.5.
      const float height = 6 + 1.5f * static_cast<float>((row + side + 3) % 3);
      // Mirrored, so the two sides turn by the same angle in opposite directions.
      const float yaw = parts.look.houseYaw * static_cast<float>(side);
      const Vector3 at{30.0f * static_cast<float>(side), 0, 14.0f + 12.0f * static_cast<float>(row)};
      GameObject& house = Thing(parts.world, "House", nullptr, at);
      house.transform().SetRotation(Quaternion::Euler(0, yaw, 0));
      Look& look = Paint(house, LookShape::Block, LookLayer::Shadowed, palette.building, {10, height, 8},
                         {0, height / 2, 0});
      look.accent = palette.roof;
      // Rounds down: heights of 6 and 7.5 give 2 storeys, 9 gives 3.
      look.detail = static_cast<int>(height / 3);  // storeys
      // The obstacle repeats the painted box, its centre half the height up and its yaw included.
      // Change size, place or turn in both, or walkers will cut through walls or avoid empty
      // ground.
      parts.ground.AddObstacle({{at.x, height / 2, at.z}, {10, height, 8}, yaw});
    }
  }
}

void Landmark(CityParts& parts) {
  const CityLook& look = parts.look;
  GameObject& landmark = Thing(parts.world, "Landmark", nullptr, look.landmarkPosition);
  Look& body = Paint(landmark, LookShape::Tower, LookLayer::Shadowed, look.palette.station, {6, look.landmarkHeight, 6},
                     {0, look.landmarkHeight / 2, 0});
  body.accent = look.palette.stationRoof;
  body.detail = static_cast<int>(look.landmark);
  const Vector3 at = look.landmarkPosition;
  // Same box as the painted tower, without a turn. Its position comes from the city's look, so
  // each city gets its own gap in the mesh.
  parts.ground.AddObstacle({{at.x, look.landmarkHeight / 2, at.z}, {6, look.landmarkHeight, 6}, 0});

  // Birds circle the top now and then.
  GameObject& birds = Thing(parts.world, "Birds", &landmark.transform(), at + Vector3{0, look.landmarkHeight + 2, 0});
  Paint(birds, LookShape::Sparkle, LookLayer::Overlay, {0.25f, 0.25f, 0.3f, 1}, {4, 1, 4}).detail = 1;
  GameObject& flock = Thing(parts.world, "Flock", &landmark.transform(), at);
  // The switching sits on Flock, a sibling of Birds under the landmark, so hiding the birds leaves
  // the object that brings them back active.
  RandomlyRepeatActivate& blink = flock.AddComponent<RandomlyRepeatActivate>();
  blink.targetObj = &birds;
  blink.minInactiveDuration = 4;
  blink.maxInactiveDuration = 12;
  blink.minActiveDuration = 3;
  blink.maxActiveDuration = 6;
}

}  // namespace

// Draws the ground and also collects in parts.ground the walkable area and the obstacles from
// which BuildNavMesh makes the mesh, so it has to run first.
void BuildGround(CityParts& parts) {
  const CityPalette& palette = parts.look.palette;

  // The slab every tap ray lands on when it misses everything else.
  GameObject& ground = Thing(parts.world, "Ground", nullptr, layout::kGroundCenter);
  Paint(ground, LookShape::Slab, LookLayer::Ground, palette.ground, layout::kGroundSize).accent = palette.sky;
  // The slab is 1 high and centred at y = -0.5, so the collider's top lies at y = 0, level with
  // the lawn that is seen.
  BoxCollider& floor = ground.AddComponent<BoxCollider>();
  floor.size = layout::kGroundSize;

  // Flat pieces are stacked by height: lawn at 0, road and pavements at 0.01, markings at 0.02.
  // Pieces that overlap need different heights, or their faces would coincide.
  Slab(parts, "Road", {0, 0, layout::kRoadZ}, layout::kGroundSize.x, layout::kRoadWidth, palette.road, LookLayer::Road, 0.01f);
  for (int i = 0; i < 12; ++i) {
    // Twelve dashes 3 long, 7.5 apart, from x = -41.25 to 41.25, so the row is centred on the road
    // and runs between the two lanes.
    Slab(parts, "LaneLine", {-41.25f + 7.5f * static_cast<float>(i), 0, layout::kRoadZ}, 3, 0.3f, palette.marking,
         LookLayer::Marking, 0.02f);
  }
  Slab(parts, "BusStopBox", layout::kStopPosition, 12, 3.2f, palette.marking, LookLayer::Marking, 0.02f);
  // The road covers z -13 to -5. This strip starts at -5 and the far one ends at -13, so both meet
  // the road without a gap; a change of road width has to move them too.
  Slab(parts, "Pavement", {0, 0, -3}, layout::kGroundSize.x, 4, palette.pavement, LookLayer::Road, 0.01f);
  Slab(parts, "FarPavement", {0, 0, -15}, layout::kGroundSize.x, 4, palette.pavement, LookLayer::Road, 0.01f);
  Slab(parts, "Yard", {0, 0, 18}, 28, 18, palette.pavement, LookLayer::Road, 0.01f);
  Slab(parts, "BackStreet", {0, 0, 63}, 80, 8, palette.road, LookLayer::Road, 0.01f);

  // The walkable box spans z -5 to 68 with its top at y = 0. It begins where the road ends, which
  // keeps walkers off the lanes.
  parts.ground.AddGround({layout::kWalkableCenter, layout::kWalkableSize});
  const Vector3 station = layout::kStationCenter;
  const Vector3 footprint = layout::kStationFootprint;
  // The footprint covers z 2 to 10. The doors at z 11.2 and 0.5 lie 1.2 and 1.5 outside it, more
  // than the agent radius of 0.45, so walkers can stand at them.
  parts.ground.AddObstacle({{station.x, footprint.y / 2, station.z}, footprint, 0});
  Houses(parts);
  Landmark(parts);
}

// Reads parts.ground as it is at this moment; an obstacle added afterwards has no effect on the
// mesh.
void BuildNavMesh(CityParts& parts) {
  NavMeshBuildSettings settings;
  settings.agentRadius = 0.45f;
  settings.cellSize = 0.3f;
  // Room for the largest passenger pool all out at once, the pedestrians besides.
  settings.maxAgents = PassengerPool::Needed(PassengerPool::kMostCapacity, PassengerPool::kMostCapacity) +
                       CityScenePools::kPedestrians + 32;
  parts.world.system<NavMeshSystem>().Build(parts.ground, settings);
}

}  // namespace omnibus::city
