// The optional buildings, on the lawns either side of the station and on the strip of lawn
// between its front and the pavement, all within the starting view: the bank, the food stall and
// the billboard on the left lawn, the gas tanks and the fountain on the right one, the young
// trees and the flower beds along the front. None of them is walked round: walkers keep the
// paths they had before anything was built.

#include "scenes/CityAmenities.h"

#include "progression/upgrades/UpgradesManager.h"
#include "rewards/ads/AdHandler.h"
#include "scenes/StationParts.h"
#include "simulation/decor/DecorBehaviours.h"

#include <algorithm>
#include <string>
#include <utility>

namespace omnibus::city {
namespace {

// Where each building stands, world units (see CityLayout.h: the station's front wall is at
// z = 2, its sides at most 7 from the middle, the pavement ends at z = -1, the yard starts at
// z = 9, and the starting view shows x from about -11.5 to 11.5).
constexpr Vector3 kBankAt{-9.2f, 0, 5};
constexpr Vector3 kBankSize{4, 4.4f, 3.4f};
constexpr Vector3 kFoodStallAt{-9.3f, 0, 0.6f};
constexpr Vector3 kFoodStallSize{3, 2.4f, 2};
constexpr Vector3 kBillboardAt{-9.2f, 0, 8.3f};
constexpr Vector3 kBillboardSize{4.6f, 5.4f, 0.4f};
constexpr Vector3 kGasTank1At{9.4f, 0, 7};
constexpr Vector3 kGasTank2At{9.4f, 0, 3.4f};
constexpr Vector3 kGasTankSize{3, 3, 3};
constexpr Vector3 kFountainAt{9.4f, 0, 0.3f};
constexpr Vector3 kYoungTrees[] = {{-5.2f, 0, -0.3f}, {-2.6f, 0, -0.3f}, {2.6f, 0, -0.3f}, {5.2f, 0, -0.3f}};
constexpr Vector3 kFlowerBeds[] = {{-3.9f, 0, 1.05f}, {3.9f, 0, 1.05f}};
constexpr Vector3 kBenches[] = {{-6.6f, 0, 0.5f}, {6.6f, 0, 0.5f}};
constexpr Vector3 kFrontStrip{0, 0, 0.4f};  ///< The middle of the lawn along the station's front.

constexpr Colour kConcrete{0.83f, 0.84f, 0.86f, 1};
constexpr Colour kTankWhite{0.96f, 0.96f, 0.97f, 1};
constexpr Colour kWood{0.72f, 0.47f, 0.27f, 1};
constexpr Colour kBark{0.45f, 0.3f, 0.2f, 1};
constexpr Colour kSoil{0.46f, 0.33f, 0.24f, 1};
constexpr Colour kWater{0.45f, 0.76f, 0.96f, 1};
constexpr Colour kBurst{1, 0.93f, 0.6f, 1};

Colour Blend(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

// A flat piece lying on the lawn, under whatever stands on it.
GameObject& Pad(CityParts& parts, std::string name, Transform* parent, Vector3 at, float sizeX, float sizeZ,
                Colour colour, int detail) {
  GameObject& pad = Thing(parts.world, std::move(name), parent, {at.x, 0.02f, at.z});
  Look& look = Paint(pad, LookShape::Pad, LookLayer::Marking, colour, {sizeX, 0.04f, sizeZ});
  look.accent = Blend(colour, parts.look.palette.road, 0.35f);
  look.detail = detail;
  return pad;
}

// A building model standing on the ground, hidden until it is built.
GameObject& Model(CityParts& parts, std::string name, Vector3 at, LookShape shape, Vector3 size, Colour colour,
                  Colour accent) {
  GameObject& model = Thing(parts.world, std::move(name), nullptr, at, false);
  Paint(model, shape, LookLayer::Shadowed, colour, size, {0, size.y / 2, 0}).accent = accent;
  return model;
}

// The burst a building goes up with: shown by its upgrade, gone again after a second.
PlayableEffect& Effect(CityParts& parts, std::string name, Vector3 at, float size) {
  GameObject& effect = Thing(parts.world, std::move(name), nullptr, at + Vector3{0, size * 0.4f, 0}, false);
  Paint(effect, LookShape::Sparkle, LookLayer::Overlay, kBurst, {size, size, size}).detail = 2;
  ActiveDuration& lifetime = effect.AddComponent<ActiveDuration>();
  lifetime.UnscaledTime = false;
  lifetime.Lifetime = 1.2f;
  BurstEffect& play = effect.AddComponent<BurstEffect>();
  play.burst = &effect;
  return play;
}

struct PadBuilding {
  GameObject& concrete;
  GameObject& built;
  PlayableEffect& effect;
};

// A building that has a concrete pad waiting for it.
PadBuilding OnPad(CityParts& parts, const std::string& name, Vector3 at, LookShape shape, Vector3 size, Colour colour,
                  Colour accent) {
  GameObject& concrete = Pad(parts, name + "Concrete", nullptr, at, size.x + 0.3f, size.z + 0.3f, kConcrete, 0);
  GameObject& built = Model(parts, name + "Built", at, shape, size, colour, accent);
  PlayableEffect& effect = Effect(parts, name + "Effect", at, std::max(size.x, size.z) * 1.3f);
  return {concrete, built, effect};
}

GameObject& YoungTrees(CityParts& parts) {
  const CityPalette& palette = parts.look.palette;
  GameObject& trees = Thing(parts.world, "Trees", nullptr, {}, false);
  for (const Vector3 at : kYoungTrees) {
    Pad(parts, "TreePad", &trees.transform(), at, 1.5f, 1.5f, palette.pavement, 1).GetComponent<Look>()->accent = kSoil;
    GameObject& tree = Thing(parts.world, "YoungTree", &trees.transform(), at);
    Paint(tree, LookShape::Tree, LookLayer::Shadowed, Blend(palette.tree, {0.6f, 0.85f, 0.4f, 1}, 0.25f),
          {1.6f, 2.8f, 1.6f}, {0, 1.4f, 0})
        .accent = kBark;
  }
  return trees;
}

GameObject& Decorations(CityParts& parts) {
  const CityPalette& palette = parts.look.palette;
  GameObject& decorations = Thing(parts.world, "Decorations", nullptr, {}, false);
  Transform* group = &decorations.transform();
  for (const Vector3 at : kFlowerBeds) {
    GameObject& bed = Thing(parts.world, "FlowerBed", group, at);
    Paint(bed, LookShape::FlowerBed, LookLayer::Shadowed, palette.pavement, {2.4f, 0.5f, 1}, {0, 0.25f, 0}).accent =
        palette.roof;
  }
  for (const Vector3 at : kBenches) {
    Pad(parts, "BenchPad", group, at, 2.4f, 1.4f, palette.pavement, 2);
    GameObject& bench = Thing(parts.world, "Bench", group, at);
    Paint(bench, LookShape::Bench, LookLayer::Shadowed, kWood, {1.8f, 0.9f, 0.6f}, {0, 0.45f, 0}).accent =
        palette.road;
  }
  Pad(parts, "FountainPad", group, kFountainAt, 2.6f, 2.4f, palette.pavement, 2);
  GameObject& fountain = Thing(parts.world, "Fountain", group, kFountainAt);
  Paint(fountain, LookShape::Fountain, LookLayer::Shadowed, Blend(palette.pavement, {1, 1, 1, 1}, 0.3f),
        {2.2f, 1.6f, 2.2f}, {0, 0.8f, 0})
      .accent = kWater;
  return decorations;
}

}  // namespace

void BuildAmenities(CityParts& parts) {
  const CityPalette& palette = parts.look.palette;
  UpgradesManager& upgrades = *parts.upgrades;
  const PadBuilding tank1 =
      OnPad(parts, "GasTank1", kGasTank1At, LookShape::GasTank, kGasTankSize, kTankWhite, palette.stationRoof);
  upgrades.GasTank1Concrete = &tank1.concrete;
  upgrades.GasTank1Built = &tank1.built;
  upgrades.GasTank1Effect = &tank1.effect;
  const PadBuilding tank2 =
      OnPad(parts, "GasTank2", kGasTank2At, LookShape::GasTank, kGasTankSize, kTankWhite, palette.stationRoof);
  upgrades.GasTank2Concrete = &tank2.concrete;
  upgrades.GasTank2Built = &tank2.built;
  upgrades.GasTank2Effect = &tank2.effect;
  const PadBuilding bank = OnPad(parts, "Bank", kBankAt, LookShape::Bank, kBankSize, palette.station, palette.roof);
  // The front reads in the edition's language, as the station sign does.
  bank.built.GetComponent<Look>()->label = AdHandler::CurrentVersion() == AdHandler::PublishVersion::Orvale ? "银行" : "BANK";
  upgrades.BankConcrete = &bank.concrete;
  upgrades.BankBuilt = &bank.built;
  upgrades.BankEffect = &bank.effect;
  BuildBankCollect(parts, bank.built);

  upgrades.FoodStall =
      &Model(parts, "FoodStall", kFoodStallAt, LookShape::FoodStall, kFoodStallSize, palette.building, palette.bus);
  upgrades.FoodStallEffect = &Effect(parts, "FoodStallEffect", kFoodStallAt, 3.6f);
  GameObject& billboard =
      Model(parts, "Billboard", kBillboardAt, LookShape::Billboard, kBillboardSize, palette.stationRoof, palette.bus);
  billboard.GetComponent<Look>()->label = "BUS";
  upgrades.Billboard = &billboard;
  upgrades.BillboardEffect = &Effect(parts, "BillboardEffect", kBillboardAt, 5);

  // The young trees and the garden line the station's front: one wide burst each.
  upgrades.Trees = &YoungTrees(parts);
  upgrades.TreesEffect = &Effect(parts, "TreesEffect", kFrontStrip, 9);
  upgrades.Decorations = &Decorations(parts);
  upgrades.DecorationsEffect = &Effect(parts, "DecorationsEffect", kFrontStrip, 9);
}

}  // namespace omnibus::city
