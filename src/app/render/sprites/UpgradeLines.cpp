// The upgrade lines: what the station holds, its waiting line, the ticket, the bus's speed and
// seats, the pull on passengers and their walking pace. Each line has a colour of its own, so a
// glance down the panel tells the rows apart.

#include "app/render/sprites/Drawings.h"

#include <cmath>

namespace omnibus::sprites {

namespace {

/// A point of a frame turned by `angle` radians about (cx, cy).
struct Turn {
  float cx, cy, c, s;
  Turn(float cx_, float cy_, float angle) : cx(cx_), cy(cy_), c(std::cos(angle)), s(std::sin(angle)) {}
  ImVec2 operator()(float x, float y) const { return {cx + x * c - y * s, cy + x * s + y * c}; }
};

}  // namespace

void StationCapacity(const Pen& p) {
  // The backrest behind the passengers, then the seat and its legs in front of them.
  p.Box(-0.46f, -0.1f, 0.46f, 0.1f, p.C(0x2F78C4), 0.05f);
  p.Box(-0.46f, -0.1f, 0.46f, -0.03f, p.C(0x4B95DE), 0.05f, ImDrawFlags_RoundCornersTop);
  p.Figure(-0.2f, 0.16f, 0.5f, 0xFF7A45);
  p.Figure(0.2f, 0.16f, 0.46f, 0x8E5BD8, 0xC98B5E);
  p.Box(-0.48f, 0.12f, 0.48f, 0.24f, p.C(0x2F78C4), 0.05f);
  p.Box(-0.48f, 0.12f, 0.48f, 0.16f, p.C(0x6FB1F0), 0.04f, ImDrawFlags_RoundCornersTop);
  for (float x : {-0.38f, 0.38f}) p.Box(x - 0.05f, 0.22f, x + 0.05f, 0.42f, p.C(0x2A4A6E), 0.02f);
}

void QueueCapacity(const Pen& p) {
  p.Figure(-0.22f, 0.3f, 0.62f, 0x2BB673, 0xC98B5E);
  p.Figure(0.02f, 0.3f, 0.66f, 0xFF7A45);
  p.Figure(0.26f, 0.3f, 0.62f, 0x3D8BFD, 0xFFDDBB);
  // The rope sagging between two brass posts in front of the line.
  p.Arc(0, -0.72f, 0.84f, kPi * 0.35f, kPi * 0.65f, p.C(0xD83A4A), 0.06f);
  for (float x : {-0.38f, 0.38f}) {
    p.Box(x - 0.035f, -0.08f, x + 0.035f, 0.36f, p.C(0xE0A526));
    p.Box(x - 0.1f, 0.34f, x + 0.1f, 0.42f, p.C(0xB47B12), 0.03f);
    p.Disc(x, -0.1f, 0.06f, p.C(0xFFD54A));
  }
}

void Ticket(const Pen& p) {
  // Turned a little, for life; its sides are notched, so it is drawn as a fan from its middle.
  const Turn t(0, 0, -0.2f);
  constexpr float kW = 0.4f, kH = 0.25f, kR = 0.05f, kNotch = 0.075f;
  ImVec2 outline[40];
  int n = 0;
  auto corner = [&](float cx, float cy, float from) {
    for (int i = 0; i <= 3; ++i) {
      const float a = from + static_cast<float>(i) * kPi / 6;
      outline[n++] = t(cx + std::cos(a) * kR, cy + std::sin(a) * kR);
    }
  };
  auto notch = [&](float x, float from, float to) {
    for (int i = 0; i <= 6; ++i) {
      const float a = from + (to - from) * static_cast<float>(i) / 6;
      outline[n++] = t(x + std::cos(a) * kNotch, std::sin(a) * kNotch);
    }
  };
  corner(-kW + kR, -kH + kR, kPi);
  corner(kW - kR, -kH + kR, kPi * 1.5f);
  notch(kW, -kPi * 0.5f, -kPi * 1.5f);
  corner(kW - kR, kH - kR, 0);
  corner(-kW + kR, kH - kR, kPi * 0.5f);
  notch(-kW, kPi * 0.5f, -kPi * 0.5f);
  ImVec2 below[40];
  for (int i = 0; i < n; ++i) below[i] = {outline[i].x + 0.03f, outline[i].y + 0.035f};
  p.StarShaped({0.03f, 0.035f}, below, n, p.C(0xD9731A));
  p.StarShaped({0, 0}, outline, n, p.C(0xFFB23E));
  // The tear-off line, the stub's print and a coin on the ticket itself.
  for (int i = 0; i < 5; ++i) {
    const ImVec2 a = t(0.17f, -0.2f + static_cast<float>(i) * 0.1f);
    p.Disc(a.x, a.y, 0.02f, p.C(0xFFE2A6));
  }
  for (float y : {-0.07f, 0.05f}) {
    const ImVec2 a = t(0.24f, y), b = t(0.32f, y);
    p.Line(a.x, a.y, b.x, b.y, p.C(0xE08A22), 0.05f, false);
  }
  const ImVec2 coin = t(-0.12f, 0);
  p.Disc(coin.x, coin.y, 0.16f, p.C(0xE9A21B));
  p.Disc(coin.x, coin.y, 0.125f, p.C(0xFFD75E));
  p.Ring(coin.x, coin.y, 0.075f, p.C(0xE9A21B), 0.03f);
  const ImVec2 shine = t(-0.3f, -0.17f), shineEnd = t(-0.2f, -0.17f);
  p.Line(shine.x, shine.y, shineEnd.x, shineEnd.y, p.C(0xFFFFFF, 0.7f), 0.04f);
}

void BusSpeed(const Pen& p) {
  p.Disc(0, 0.03f, 0.47f, p.C(0x22304A));
  p.Disc(0, 0, 0.47f, p.C(0x3B4A66));
  p.Disc(0, 0, 0.4f, p.C(0x2A3750));
  // Slow to fast, green to red, round the top.
  const float from = kPi * 0.78f, to = kPi * 2.22f, third = (to - from) / 3;
  const unsigned bands[3] = {0x45D16B, 0xFFD43B, 0xFF5A4E};
  for (int i = 0; i < 3; ++i) {
    const float a0 = from + third * static_cast<float>(i);
    p.Arc(0, 0, 0.31f, a0 + 0.03f, a0 + third - 0.03f, p.C(bands[i]), 0.09f);
  }
  for (int i = 0; i <= 6; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / 6;
    p.Line(std::cos(a) * 0.19f, std::sin(a) * 0.19f, std::cos(a) * 0.23f, std::sin(a) * 0.23f, p.C(0xFFFFFF, 0.8f),
           0.03f, false);
  }
  const float needle = kPi * 1.9f;
  const float nx = std::cos(needle), ny = std::sin(needle);
  p.Poly({{nx * 0.3f, ny * 0.3f}, {-ny * 0.045f, nx * 0.045f}, {ny * 0.045f, -nx * 0.045f}}, p.C(0xFFFFFF));
  p.Disc(0, 0, 0.07f, p.C(0xFFFFFF));
  p.Disc(0, 0, 0.035f, p.C(0xFF5A4E));
  p.Box(-0.14f, 0.22f, 0.14f, 0.3f, p.C(0x45D16B, 0.9f), 0.04f);  // the display below the hub
}

void BusCapacity(const Pen& p) { BusSide(p, {0x3DA9F5, 0x1F6FB8, 0xCDEBFA, 0x8CC8EE}, true); }

void Attraction(const Pen& p) {
  // A horseshoe magnet turned to open towards the lower right, its pull in yellow arcs.
  const float d = kPi * 0.25f;  // the way its legs point
  const float cx = -0.12f, cy = -0.12f, r = 0.2f, w = 0.15f, leg = 0.2f;
  const float ux = std::cos(d), uy = std::sin(d), vx = -uy, vy = ux;
  for (int layer = 0; layer < 2; ++layer) {
    const float o = layer == 0 ? 0.03f : 0;
    const unsigned red = layer == 0 ? 0xA8232B : 0xEF4B4B;
    const unsigned steel = layer == 0 ? 0x8A96A6 : 0xE3E8EE;
    p.Arc(cx + o, cy + o, r, d + kPi * 0.5f, d + kPi * 1.5f, p.C(red), w);
    for (float side : {-1.0f, 1.0f}) {
      const float sx = cx + o + vx * r * side, sy = cy + o + vy * r * side;
      p.Line(sx, sy, sx + ux * leg, sy + uy * leg, p.C(red), w, false);
      p.Line(sx + ux * leg, sy + uy * leg, sx + ux * (leg + 0.12f), sy + uy * (leg + 0.12f), p.C(steel), w, false);
    }
  }
  p.Arc(cx, cy, r, d + kPi * 0.95f, d + kPi * 1.25f, p.C(0xFFFFFF, 0.55f), 0.04f);
  const float tipX = cx + ux * (leg + 0.2f), tipY = cy + uy * (leg + 0.2f);
  for (int i = 0; i < 2; ++i) {
    const float rr = 0.1f + 0.09f * static_cast<float>(i);
    p.Arc(tipX, tipY, rr, d - 0.7f, d + 0.7f, p.C(0xFFC233), 0.045f);
  }
}

void WalkingSpeed(const Pen& p) {
  // Speed lines behind the heel.
  p.Line(-0.46f, -0.12f, -0.36f, -0.12f, p.C(0x8CC8EE), 0.05f);
  p.Line(-0.46f, 0.0f, -0.33f, 0.0f, p.C(0x8CC8EE), 0.05f);
  p.Line(-0.44f, 0.12f, -0.36f, 0.12f, p.C(0x8CC8EE), 0.05f);
  // The upper: the heel and ankle, then the toe sloping down to the front, its cap lighter.
  p.Box(-0.3f, -0.24f, 0.02f, 0.16f, p.C(0x2E7FE0), 0.1f);
  p.Poly({{-0.02f, -0.14f}, {0.18f, -0.07f}, {0.36f, 0.0f}, {0.44f, 0.06f}, {0.46f, 0.16f}, {-0.02f, 0.16f}},
         p.C(0x2E7FE0));
  p.Poly({{0.3f, -0.02f}, {0.36f, 0.0f}, {0.44f, 0.06f}, {0.46f, 0.16f}, {0.3f, 0.16f}}, p.C(0x5FA8F5));
  p.Box(-0.3f, -0.24f, 0.02f, -0.17f, p.C(0x1F5FAE), 0.035f);  // the collar
  p.Line(-0.22f, -0.1f, -0.22f, 0.08f, p.C(0x1F5FAE), 0.04f);    // the heel's seam
  for (int i = 0; i < 3; ++i) {  // the laces, across the tongue
    const float t = 0.12f + 0.22f * static_cast<float>(i);
    const float x = -0.02f + 0.38f * t, y = -0.14f + 0.14f * t + 0.05f;
    p.Line(x - 0.025f, y - 0.05f, x + 0.025f, y + 0.02f, p.C(0xFFFFFF), 0.035f);
  }
  p.Box(-0.33f, 0.14f, 0.48f, 0.27f, p.C(0xF4F6FA), 0.06f);  // the sole
  p.Box(-0.33f, 0.22f, 0.48f, 0.27f, p.C(0xFF7A45), 0.05f, ImDrawFlags_RoundCornersBottom);
}

}  // namespace omnibus::sprites
