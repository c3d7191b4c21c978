// The bonuses an advert buys or the sky brings: the air-drop plane, the golden bus, rush hour and
// the doubled speed.

#include "app/render/sprites/Drawings.h"

#include <cmath>

namespace omnibus::sprites {

void Plane(const Pen& p) {
  // The far wing behind the body, then the body, then the near wing in front of it.
  p.Poly({{-0.02f, -0.02f}, {0.12f, -0.02f}, {0.04f, -0.3f}, {-0.06f, -0.3f}}, p.C(0xB3262E));
  p.Poly({{-0.42f, -0.3f}, {-0.32f, -0.3f}, {-0.2f, -0.04f}, {-0.42f, -0.04f}}, p.C(0xEF4B4B));  // the fin
  p.Box(-0.44f, -0.09f, 0.36f, 0.11f, p.C(0xF5F7FA), 0.1f);
  p.Box(-0.44f, 0.03f, 0.36f, 0.11f, p.C(0xD5DEE9), 0.06f, ImDrawFlags_RoundCornersBottom);
  p.Box(-0.44f, 0.0f, 0.3f, 0.035f, p.C(0xEF4B4B));
  for (int i = 0; i < 4; ++i) p.Disc(-0.2f + 0.1f * static_cast<float>(i), -0.035f, 0.028f, p.C(0x5FB4E8));
  p.Poly({{0.2f, -0.085f}, {0.29f, -0.085f}, {0.34f, -0.02f}, {0.2f, -0.02f}}, p.C(0x3F8FC4));  // the cockpit
  p.Poly({{-0.44f, -0.02f}, {-0.3f, -0.02f}, {-0.26f, 0.06f}, {-0.47f, 0.06f}}, p.C(0xB3262E));  // the tailplane
  p.Poly({{-0.06f, 0.04f}, {0.1f, 0.04f}, {0.02f, 0.4f}, {-0.12f, 0.4f}}, p.C(0xEF4B4B));
  p.Line(-0.05f, 0.1f, -0.09f, 0.32f, p.C(0xFFFFFF, 0.45f), 0.03f);
  // The propeller, a blur in front of its hub.
  p.Box(0.415f, -0.2f, 0.455f, 0.22f, p.C(0x7D8CA3, 0.55f), 0.02f);
  p.Disc(0.41f, 0.01f, 0.05f, p.C(0x4A5568));
}

void GoldenBus(const Pen& p) {
  BusSide(p, {0xFFC233, 0xD98A0C, 0xFFF1BF, 0xF4B63A}, false);
  p.Box(-0.42f, -0.26f, 0.42f, -0.225f, p.C(0xFFF0B0, 0.9f), 0.02f);  // its shine along the roof
  p.Sparkle(-0.34f, -0.38f, 0.1f, p.C(0xFFFFFF));
  p.Sparkle(0.3f, -0.4f, 0.08f, p.C(0xFFF3B0));
  p.Sparkle(0.4f, 0.36f, 0.06f, p.C(0xFFE27A));
}

void RushHour(const Pen& p) {
  p.Figure(-0.27f, 0.36f, 0.58f, 0x7A4FC8, 0xC98B5E);
  p.Figure(0.24f, 0.36f, 0.58f, 0x239A62, 0xFFDDBB);
  p.Figure(-0.02f, 0.46f, 0.72f, 0xFF7A45);
  // An alarm clock ringing over the crowd.
  const Pen clock = p.Inset(0.27f, -0.28f, 0.4f);
  for (float side : {-1.0f, 1.0f}) {
    clock.Disc(side * 0.3f, -0.36f, 0.14f, clock.C(0xFFC233));
    clock.Line(side * 0.2f, 0.3f, side * 0.3f, 0.44f, clock.C(0xB3262E), 0.09f, false);
  }
  clock.Disc(0, 0, 0.44f, clock.C(0xB3262E));
  clock.Disc(0, -0.02f, 0.42f, clock.C(0xEF4B4B));
  clock.Disc(0, -0.02f, 0.31f, clock.C(0xFFFFFF));
  clock.Line(0, -0.02f, 0, -0.22f, clock.C(0x2D3A4A), 0.08f);
  clock.Line(0, -0.02f, 0.14f, 0.06f, clock.C(0x2D3A4A), 0.08f);
}

void SpeedX2(const Pen& p) {
  // Fast forward: two rounded arrowheads, a darker copy below each for depth.
  for (int layer = 0; layer < 2; ++layer) {
    const float o = layer == 0 ? 0.035f : 0;
    const ImU32 col = p.C(layer == 0 ? 0x1E7FD0 : 0x4FC3F7);
    for (float x : {-0.42f, -0.02f}) {
      const ImVec2 a{x + o, -0.3f + o}, b{x + 0.42f + o, 0.0f + o}, c{x + o, 0.3f + o};
      p.Poly({a, b, c}, col);
      p.Line(a.x, a.y, b.x, b.y, col, 0.08f, false);
      p.Line(b.x, b.y, c.x, c.y, col, 0.08f, false);
      p.Line(c.x, c.y, a.x, a.y, col, 0.08f, false);
      for (ImVec2 corner : {a, b, c}) p.Disc(corner.x, corner.y, 0.04f, col);
    }
  }
  p.Line(-0.36f, -0.16f, -0.36f, 0.02f, p.C(0xFFFFFF, 0.55f), 0.04f);
}

}  // namespace omnibus::sprites
