// The small things that make a city look alive: trees that sway, lamps along the pavement, the
// bus-stop sign.

#include "scenes/CityBuilder.h"
#include "scenes/CityLayout.h"
#include "simulation/decor/DecorBehaviours.h"

#include <algorithm>
#include <iterator>

namespace omnibus::city {
namespace {

// Lawn spots off the walkways: the strip beyond the far pavement and the town's outer edges.
constexpr Vector3 kTreeSpots[] = {
    {-40, 0, -19}, {-30, 0, -21}, {-20, 0, -19}, {-8, 0, -21}, {6, 0, -19},  {18, 0, -21},
    {30, 0, -19},  {40, 0, -21},  {-42, 0, 8},   {42, 0, 8},   {-42, 0, 22}, {42, 0, 22},
    {-42, 0, 36},  {42, 0, 36},   {-42, 0, 50},  {42, 0, 50},  {-14, 0, 54}, {14, 0, 54},
    {-30, 0, 56},  {30, 0, 56},   {-40, 0, 68},  {40, 0, 68},  {-8, 0, 70},  {8, 0, 70}};

void Trees(CityParts& parts) {
  // The smaller of the city's wish and the 24 spots wins, so the index stays inside kTreeSpots.
  // Spots fill in table order: a city with 8 trees has them all in the strip beyond the far
  // pavement, and from the ninth on they appear along the town's edges.
  const int count = std::min<int>(parts.look.treeCount, static_cast<int>(std::size(kTreeSpots)));
  for (int i = 0; i < count; ++i) {
    GameObject& tree = Thing(parts.world, "Tree", nullptr, kTreeSpots[i]);
    Look& look = Paint(tree, LookShape::Tree, LookLayer::Shadowed, parts.look.palette.tree, {3, 5, 3}, {0, 2.5f, 0});
    look.accent = {0.45f, 0.3f, 0.2f, 1};
    RandomScale& scale = tree.AddComponent<RandomScale>();
    scale.minScaleFactor = 0.8f;
    scale.maxScaleFactor = 1.25f;
    tree.AddComponent<RandomRotationOnStart>().yAngle = 180;
    SineWaveScale& sway = tree.AddComponent<SineWaveScale>();
    sway.Y = false;
    // The speeds run from 1.5 to 1.9 and repeat after five trees, so neighbours drift out of step
    // instead of swaying as one.
    sway.speed = 1.5f + 0.1f * static_cast<float>(i % 5);
    sway.scaleFactor = 0.03f;
  }
}

void Lamps(CityParts& parts) {
  for (int i = 0; i < 8; ++i) {
    // Eight lamps at x = -35, -25 and so on to 35. The pavement spans z -5 to -1, so z -4.6 puts
    // them just inside its road edge.
    GameObject& lamp = Thing(parts.world, "Lamp", nullptr, {-35 + 10.0f * static_cast<float>(i), 0, -4.6f});
    Paint(lamp, LookShape::Lamp, LookLayer::Shadowed, {0.3f, 0.32f, 0.38f, 1}, {0.4f, 5, 0.4f}, {0, 2.5f, 0}).accent =
        {1, 0.95f, 0.7f, 1};
  }
}

void BusStopSign(CityParts& parts) {
  // Comes to x = -6, the left end of the 12-wide stop box, and z = -3.4 on the pavement.
  GameObject& sign = Thing(parts.world, "BusStopSign", nullptr, layout::kBusPoint + Vector3{-6, 0, 0.4f});
  Look& look = Paint(sign, LookShape::Sign, LookLayer::Overlay, parts.look.palette.bus, {1.6f, 1.6f, 0.1f}, {0, 3.4f, 0});
  look.label = "BUS";
  sign.AddComponent<LookAt>();
  SineWaveScale& pulse = sign.AddComponent<SineWaveScale>();
  pulse.speed = 3;
  pulse.scaleFactor = 0.04f;
}

}  // namespace

// None of these adds an obstacle to parts.ground, so walkers are not routed around them. Decor
// that must block the way has to be added to parts.ground before BuildNavMesh runs.
void BuildDecor(CityParts& parts) {
  Trees(parts);
  Lamps(parts);
  BusStopSign(parts);
}

}  // namespace omnibus::city
