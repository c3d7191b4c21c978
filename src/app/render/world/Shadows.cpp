// Soft drop shadows on the ground under what stands on it: the sun's sweep of each building,
// vehicle and landmark (a hull of its foot and its top pushed away from the sun), and round
// patches under people, trees and lamps.

#include "app/render/world/Ink.h"
#include "app/render/world/Shapes.h"
#include "scenes/Look.h"

#include <algorithm>
#include <cmath>

namespace omnibus::world {
namespace {

constexpr Colour kShade{0.1f, 0.12f, 0.26f, 1};
/// Ground units a shadow reaches per unit of height, away from the sun.
constexpr float kReachX = 0.3f;
constexpr float kReachZ = 0.26f;
constexpr float kGroundY = 0.03f;

struct Flat {
  float x;
  float z;
};

float Turn(Flat o, Flat a, Flat b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); }

// The convex hull of up to 8 points (monotone chain), in place; returns its size.
int Hull(Flat* points, int count, Flat* hull) {
  std::sort(points, points + count, [](Flat a, Flat b) { return a.x < b.x || (a.x == b.x && a.z < b.z); });
  int k = 0;
  for (int i = 0; i < count; ++i) {
    while (k >= 2 && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  for (int i = count - 2, lower = k + 1; i >= 0; --i) {
    while (k >= lower && Turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
    hull[k++] = points[i];
  }
  return k - 1;
}

void BoxShadow(const Frame& frame, const Item& item, float heightCap, float footShare = 1) {
  const float height = std::min(item.Extent().y, heightCap);
  Flat points[8];
  for (int i = 0; i < 4; ++i) {
    const Vector3 p = item.Box(i & 1 ? footShare : -footShare, -1, i & 2 ? footShare : -footShare);
    points[i] = {p.x, p.z};
    points[i + 4] = {p.x + height * kReachX, p.z + height * kReachZ};
  }
  Flat hull[18];
  const int count = Hull(points, 8, hull);
  if (count < 3) return;
  Flat mid{0, 0};
  for (int i = 0; i < count; ++i) mid = {mid.x + hull[i].x / static_cast<float>(count), mid.z + hull[i].z / static_cast<float>(count)};
  // Two passes, the outer one grown a little, for a soft edge.
  for (int pass = 0; pass < 2; ++pass) {
    const float grow = pass == 0 ? 0.45f : 0.0f;
    ImVec2 screen[16];
    for (int i = 0; i < count && i < 16; ++i) {
      const float dx = hull[i].x - mid.x;
      const float dz = hull[i].z - mid.z;
      const float length = std::max(std::sqrt(dx * dx + dz * dz), 1e-3f);
      screen[i] = frame.view.Screen({hull[i].x + dx / length * grow, kGroundY, hull[i].z + dz / length * grow});
    }
    FillConvex(frame.list, screen, std::min(count, 16), Pack(kShade, pass == 0 ? 0.09f : 0.13f));
  }
}

void RoundShadow(const Frame& frame, const Item& item, float radius, float shift, float alpha) {
  const Vector3 foot = item.Box(0, -1, 0);
  const Vector3 at{foot.x + shift * kReachX, kGroundY, foot.z + shift * kReachZ};
  const ImVec2 p = frame.view.Screen(at);
  const float ppu = frame.view.PixelsPerUnit(at);
  const float rx = radius * ppu;
  const float ry = rx * 0.5f;
  // So faint a patch hides half a pixel of straight edge, so it gets fewer sides than a solid disc.
  FillEllipse(frame.list, p, rx * 1.25f, ry * 1.25f, Pack(kShade, alpha * 0.5f), 8);
  FillEllipse(frame.list, p, rx, ry, Pack(kShade, alpha), 8);
}

}  // namespace

void PaintShadow(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  switch (look.shape) {
    case LookShape::Slab: PaintSlab(frame, item); break;
    case LookShape::Block: BoxShadow(frame, item, 12); break;
    case LookShape::Tower: BoxShadow(frame, item, 20, 0.3f); break;
    case LookShape::Bus:
    case LookShape::Car: BoxShadow(frame, item, 2.5f); break;
    case LookShape::Figure: RoundShadow(frame, item, 0.42f * look.size.x * item.scale.x, 0, 0.22f); break;
    case LookShape::Tree: RoundShadow(frame, item, 0.55f * look.size.x * item.scale.x, 1.6f, 0.16f); break;
    case LookShape::Lamp: RoundShadow(frame, item, 0.5f, 0.3f, 0.15f); break;
    case LookShape::GasTank: RoundShadow(frame, item, 0.5f * look.size.x * item.scale.x, 2.4f, 0.2f); break;
    case LookShape::Bank:
    case LookShape::FoodStall: BoxShadow(frame, item, 8); break;
    case LookShape::Billboard: BoxShadow(frame, item, 6, 0.8f); break;
    case LookShape::Bench: RoundShadow(frame, item, 0.5f * look.size.x * item.scale.x, 0.3f, 0.14f); break;
    default: break;
  }
}

}  // namespace omnibus::world
