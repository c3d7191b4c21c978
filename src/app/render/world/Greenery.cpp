// Trees (round, two-tiered or pointed crowns that sway a little) and street lamps.

#include "app/render/world/Ink.h"
#include "app/render/world/Shapes.h"
#include "scenes/Look.h"

#include <cmath>
#include <cstdint>

namespace omnibus::world {
namespace {

// Hashes the whole-unit cell under a position, so a tree keeps its shape from frame to frame while
// it stays in that cell. The shift by 7 leaves 25 bits, so the result is not negative and `% 3` in
// PaintTree gives 0, 1 or 2.
int Variety(Vector3 at) {
  const auto x = static_cast<std::uint32_t>(static_cast<int>(std::floor(at.x)) + 1000);
  const auto z = static_cast<std::uint32_t>(static_cast<int>(std::floor(at.z)) + 1000);
  return static_cast<int>(((x * 2654435761U) ^ (z * 40503U)) >> 7);
}

}  // namespace

void PaintTree(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Vector3 foot = item.Box(0, -1, 0);
  const ImVec2 base = frame.view.Screen(foot);
  const float ppu = frame.view.PixelsPerUnit(foot);
  const float height = look.size.y * item.scale.y * ppu * 0.72f;
  const float radius = look.size.x * 0.5f * item.scale.x * ppu;
  const int kind = Variety(item.position) % 3;
  // The sway reaches 5% of the radius either way. Adding the tree's x to the phase keeps trees at
  // different x from moving in step.
  const float sway = std::sin(frame.realTime * 1.3f + item.position.x * 0.7f) * 0.05f * radius;
  ImDrawList& list = frame.list;
  const Colour leaf = look.colour;
  // Trunk.
  const float trunk = std::fmax(2.0f, radius * 0.26f);
  list.AddRectFilled({base.x - trunk * 0.5f, base.y - height * 0.5f}, {base.x + trunk * 0.5f, base.y}, Pack(look.accent),
                     trunk * 0.3f);
  list.AddRectFilled({base.x, base.y - height * 0.5f}, {base.x + trunk * 0.5f, base.y}, Pack(Shade(look.accent, 0.8f)),
                     trunk * 0.3f);
  // The centre sits one radius below the full height, so a round crown tops out there. The sway is
  // added here and not to the trunk, which stands still.
  const ImVec2 crown{base.x + sway, base.y - height + radius};
  if (kind == 2) {
    // A pointed evergreen of three tiers.
    for (int tier = 0; tier < 3; ++tier) {
      // Screen y grows downwards, so the tiers climb: bases at 0.7, 0.15 and -0.4 radii from the
      // crown's centre, half-widths 1.05, 0.8 and 0.55. Each later tier overlaps the one below it.
      const float y = crown.y + radius * (0.7f - 0.55f * static_cast<float>(tier));
      const float w = radius * (1.05f - 0.25f * static_cast<float>(tier));
      const ImVec2 left[3] = {{crown.x - w, y}, {crown.x + sway * 0.5f, y - radius * 1.05f}, {crown.x, y}};
      const ImVec2 right[3] = {{crown.x, y}, {crown.x + sway * 0.5f, y - radius * 1.05f}, {crown.x + w, y}};
      FillConvex(list, left, 3, Pack(Shade(leaf, 0.92f - 0.04f * static_cast<float>(tier))));
      FillConvex(list, right, 3, Pack(Shade(leaf, 0.78f)));
    }
    return;
  }
  // The darker disc goes down first, shifted right and down, so the lit disc over it leaves a
  // crescent of shade.
  FillCircle(list, {crown.x + radius * 0.12f, crown.y + radius * 0.1f}, radius, Pack(Shade(leaf, 0.78f)), 14);
  FillCircle(list, crown, radius * 0.94f, Pack(leaf), 14);
  if (kind == 1) {
    FillCircle(list, {crown.x - radius * 0.45f, crown.y + radius * 0.35f}, radius * 0.6f, Pack(leaf), 10);
    FillCircle(list, {crown.x + radius * 0.5f, crown.y + radius * 0.4f}, radius * 0.55f, Pack(Shade(leaf, 0.86f)),
               10);
  }
  FillCircle(list, {crown.x - radius * 0.32f, crown.y - radius * 0.32f}, radius * 0.34f,
             Pack(Lighter(leaf, 0.22f)), 10);
}

void PaintLamp(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Vector3 foot = item.Box(0, -1, 0);
  const ImVec2 base = frame.view.Screen(foot);
  const float ppu = frame.view.PixelsPerUnit(foot);
  // The pole is measured with the upright scale, while its thickness uses the ground scale and
  // leaves out the item's own scale.
  const float height = look.size.y * item.scale.y * frame.view.UprightPixelsPerUnit(foot);
  const float thickness = std::fmax(1.5f, look.size.x * 0.5f * ppu);
  ImDrawList& list = frame.list;
  const ImU32 pole = Pack(look.colour);
  list.AddRectFilled({base.x - thickness, base.y - thickness * 1.2f}, {base.x + thickness, base.y}, pole, 1);
  const ImVec2 top{base.x, base.y - height};
  list.AddLine(base, top, pole, thickness);
  const ImVec2 head{top.x + height * 0.16f, top.y + height * 0.04f};
  // The arm leaves the pole a little below its top, bends over it and ends at the head on the
  // right.
  list.AddBezierQuadratic({top.x, top.y + height * 0.08f}, {top.x, top.y - height * 0.02f}, head, pole,
                          thickness * 0.8f, 6);
  const float r = thickness * 1.6f;
  // The faint glow comes before the housing and the bulb, so both stay crisp on top of it.
  FillCircle(list, {head.x, head.y + r * 0.6f}, r * 2.2f, Pack(look.accent, 0.22f), 10);
  list.AddRectFilled({head.x - r, head.y - r * 0.3f}, {head.x + r, head.y + r * 0.2f}, pole, r * 0.4f);
  FillCircle(list, {head.x, head.y + r * 0.35f}, r * 0.7f, Pack(look.accent), 8);
}

}  // namespace omnibus::world
