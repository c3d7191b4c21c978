// Buses (small, mid and articulated bodies) and cars: boxes with a window band, doors, lights
// and wheels whose spokes turn with the distance driven.

#include "app/render/world/Ink.h"
#include "app/render/world/Shapes.h"
#include "app/render/world/Solid.h"
#include "platform/core/GameObject.h"
#include "scenes/Look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace omnibus::world {
namespace {

constexpr Colour kTyre{0.16f, 0.16f, 0.19f, 1};
constexpr Colour kHub{0.78f, 0.79f, 0.82f, 1};
constexpr Colour kHeadlight{1, 0.96f, 0.75f, 1};
constexpr Colour kTaillight{0.9f, 0.2f, 0.18f, 1};
constexpr Colour kCarGlass{0.45f, 0.62f, 0.8f, 1};

// A vehicle's own frame in box units: `a` along its length (+1 the front), y up, `b` across.
struct Body {
  const Item& item;
  bool alongZ;  ///< The length runs along the object's z (as a bus driving forward); else x.

  explicit Body(const Item& it) : item(it), alongZ(it.look->size.z >= it.look->size.x) {}

  Vector3 At(float a, float y, float b) const { return alongZ ? item.Box(-b, y, a) : item.Box(a, y, b); }
  float length() const { return alongZ ? item.Extent().z : item.Extent().x; }
  float width() const { return alongZ ? item.Extent().x : item.Extent().z; }
  float height() const { return item.Extent().y; }

  BoxCorners Part(float a0, float a1, float y0, float y1, float b0, float b1) const {
    BoxCorners box;
    for (int i = 0; i < 8; ++i) box.at[i] = At(i & 1 ? a1 : a0, i & 2 ? y1 : y0, i & 4 ? b1 : b0);
    return box;
  }
  // A panel on a long side (b = side), from a0 to a1 and y0 to y1.
  bool Side(const Frame& frame, float side, float a0, float a1, float y0, float y1, Colour colour) const {
    return alongZ ? PaintOnWallX(frame, item, -side, a0, a1, y0, y1, colour)
                  : PaintOnWallZ(frame, item, side, a0, a1, y0, y1, colour);
  }
  // A panel on an end (a = end), across from b0 to b1.
  bool End(const Frame& frame, float end, float b0, float b1, float y0, float y1, Colour colour) const {
    return alongZ ? PaintOnWallZ(frame, item, end, -b1, -b0, y0, y1, colour)
                  : PaintOnWallX(frame, item, end, b0, b1, y0, y1, colour);
  }
  bool SideFacesCamera(const Frame& frame, float side) const {
    // Counter-clockwise seen from outside on the side at b = side.
    const Vector3 p = At(-1, -1, side);
    const Vector3 q = side < 0 ? At(-1, 1, side) : At(1, -1, side);
    const Vector3 r = side < 0 ? At(1, 1, side) : At(1, 1, side);
    return FacesCamera(frame, p, q, r);
  }
};

// A wheel on the side at b = side, its centre `a` along the body, `radius` world units; its two
// spokes stand at `turn` radians.
void Wheel(const Frame& frame, const Body& body, float side, float a, float radius, float turn) {
  const float ra = 2 * radius / body.length();
  const float ry = 2 * radius / body.height();
  const float b = side * 1.01f;
  const float centreY = -1 + ry * 0.85f;
  const auto rim = [&](float angle, float k) {
    return frame.view.Screen(body.At(a + std::cos(angle) * ra * k, centreY + std::sin(angle) * ry * k, b));
  };
  constexpr float kTau = 2 * std::numbers::pi_v<float>;
  ImVec2 points[10];
  // The dark arch the wheel sits in.
  for (int i = 0; i < 10; ++i) points[i] = rim(kTau * static_cast<float>(i) / 10, 1.22f);
  FillConvex(frame.list, points, 10, Pack(Shade(body.item.look->colour, 0.45f)));
  for (int i = 0; i < 10; ++i) points[i] = rim(kTau * static_cast<float>(i) / 10, 1);
  FillConvex(frame.list, points, 10, Pack(kTyre));
  for (int i = 0; i < 8; ++i) points[i] = rim(kTau * static_cast<float>(i) / 8, 0.55f);
  FillConvex(frame.list, points, 8, Pack(kHub));
  const float thickness = std::max(1.0f, radius * 0.16f * frame.view.PixelsPerUnit(body.item.position));
  for (int spoke = 0; spoke < 2; ++spoke) {
    const float angle = turn + static_cast<float>(spoke) * std::numbers::pi_v<float> * 0.5f;
    frame.list.AddLine(rim(angle, 0.5f), rim(angle + std::numbers::pi_v<float>, 0.5f), Pack(Shade(kHub, 0.6f)),
                       thickness);
  }
}

// Radians a wheel of `radius` has turned: the distance the body has come along its heading.
float WheelTurn(const Body& body, float radius) {
  const Vector3 heading = body.At(1, 0, 0) - body.At(-1, 0, 0);
  const Vector3 unit = heading.Normalized();
  const Vector3 p = body.item.position;
  return -(p.x * unit.x + p.z * unit.z) / std::max(radius, 0.05f);
}

bool IsGolden(const Item& item) {
  const Transform* parent = item.object->transform().parent();
  return parent != nullptr && parent->gameObject().name == "GoldenBus";
}

// Four-pointed glints that come and go over the golden bus.
void Glints(const Frame& frame, const Body& body) {
  for (int i = 0; i < 4; ++i) {
    const float phase = frame.realTime * 1.7f + static_cast<float>(i) * 1.9f;
    const float life = phase - std::floor(phase);
    const float a = -0.8f + 1.6f * std::fmod(static_cast<float>(i) * 0.37f + std::floor(phase) * 0.61f, 1.0f);
    const Vector3 at = body.At(a, 1.15f, static_cast<float>(i % 2) * 0.8f - 0.4f);
    const ImVec2 p = frame.view.Screen(at);
    const float size = std::sin(life * std::numbers::pi_v<float>) * 0.55f * frame.view.PixelsPerUnit(at);
    if (size < 1) continue;
    const ImU32 white = Pack({1, 1, 0.9f, 1}, 0.95f);
    const ImVec2 star[4] = {{p.x, p.y - size}, {p.x + size * 0.22f, p.y}, {p.x, p.y + size}, {p.x - size * 0.22f, p.y}};
    FillConvex(frame.list, star, 4, white);
    const ImVec2 bar[4] = {{p.x - size, p.y}, {p.x, p.y - size * 0.22f}, {p.x + size, p.y}, {p.x, p.y + size * 0.22f}};
    FillConvex(frame.list, bar, 4, white);
  }
}

void BusSide(const Frame& frame, const Body& body, float side, int kind) {
  const Look& look = *body.item.look;
  const Colour glass = look.accent;
  if (!body.Side(frame, side, -0.97f, 0.97f, -0.08f, 0.72f, Shade(glass, 0.55f))) return;
  // Window panes between the pillars.
  const int panes = std::max(3, static_cast<int>(body.length() / 1.5f));
  for (int i = 0; i < panes; ++i) {
    const float a0 = -0.95f + 1.9f * static_cast<float>(i) / static_cast<float>(panes) + 0.03f;
    const float a1 = -0.95f + 1.9f * static_cast<float>(i + 1) / static_cast<float>(panes) - 0.03f;
    body.Side(frame, side, a0, a1, -0.02f, 0.66f, glass);
    body.Side(frame, side, a0, a1, 0.42f, 0.66f, Lighter(glass, 0.4f));
  }
  // A stripe along the flank, then the doors.
  body.Side(frame, side, -0.98f, 0.98f, -0.42f, -0.26f, Lighter(look.colour, 0.55f));
  const auto door = [&](float a0, float a1) {
    body.Side(frame, side, a0, a1, -0.9f, 0.7f, Shade(glass, 0.45f));
    body.Side(frame, side, a0 + 0.01f, (a0 + a1) * 0.5f - 0.008f, -0.86f, 0.66f, Shade(glass, 0.85f));
    body.Side(frame, side, (a0 + a1) * 0.5f + 0.008f, a1 - 0.01f, -0.86f, 0.66f, Shade(glass, 0.85f));
  };
  door(0.64f, 0.84f);
  if (kind >= 1) door(-0.12f, 0.06f);
  if (kind >= 2) {
    // The bellows of the articulated body.
    for (int i = 0; i < 4; ++i) {
      const float a = -0.3f + 0.025f * static_cast<float>(i);
      body.Side(frame, side, a, a + 0.0125f, -0.95f, 0.95f, {0.2f, 0.2f, 0.24f, 1});
    }
  }
  const float radius = 0.55f;
  const float turn = WheelTurn(body, radius);
  if (kind >= 2) {
    Wheel(frame, body, side, 0.7f, radius, turn);
    Wheel(frame, body, side, -0.5f, radius, turn);
    Wheel(frame, body, side, -0.76f, radius, turn);
  } else {
    Wheel(frame, body, side, 0.62f, radius, turn);
    Wheel(frame, body, side, -0.64f, radius, turn);
  }
}

void BusEnd(const Frame& frame, const Body& body, float end) {
  const Look& look = *body.item.look;
  if (!body.End(frame, end, -0.9f, 0.9f, -0.1f, 0.74f, Shade(look.accent, 0.75f))) return;
  if (end > 0) {
    body.End(frame, end, -0.7f, 0.7f, 0.76f, 0.92f, {0.15f, 0.15f, 0.18f, 1});
    body.End(frame, end, -0.6f, 0.1f, 0.8f, 0.88f, {1, 0.62f, 0.15f, 1});
    body.End(frame, end, -0.85f, -0.6f, -0.75f, -0.55f, kHeadlight);
    body.End(frame, end, 0.6f, 0.85f, -0.75f, -0.55f, kHeadlight);
  } else {
    body.End(frame, end, -0.85f, -0.65f, -0.75f, -0.5f, kTaillight);
    body.End(frame, end, 0.65f, 0.85f, -0.75f, -0.5f, kTaillight);
  }
}

void CarSide(const Frame& frame, const Body& body, float side, float turn) {
  if (!body.SideFacesCamera(frame, side)) return;
  body.Side(frame, side, -0.98f, 0.98f, -0.45f, -0.32f, Shade(body.item.look->colour, 0.75f));
  Wheel(frame, body, side, 0.6f, 0.42f, turn);
  Wheel(frame, body, side, -0.6f, 0.42f, turn);
}

}  // namespace

void PaintBus(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Body body(item);
  const int kind = std::clamp(look.detail, 0, 2);
  const Colour roof = Lighter(look.colour, 0.3f);
  PaintBox(frame, body.Part(-1, 1, -0.92f, 0.94f, -1, 1), roof, look.colour);
  // A rounded skirt under the body, darker, so it sits on its wheels.
  PaintBox(frame, body.Part(-0.99f, 0.99f, -1, -0.9f, -0.98f, 0.98f), Shade(look.colour, 0.6f),
           Shade(look.colour, 0.6f));
  // Roof: a pale panel, vents, and for the large body the joint across it.
  PaintBox(frame, body.Part(-0.86f, 0.86f, 0.94f, 1, -0.8f, 0.8f), Lighter(look.colour, 0.5f), Lighter(look.colour, 0.2f));
  PaintBox(frame, body.Part(0.3f, 0.55f, 1, 1.06f, -0.4f, 0.4f), {0.85f, 0.86f, 0.9f, 1}, {0.7f, 0.72f, 0.76f, 1});
  PaintBox(frame, body.Part(-0.6f, -0.35f, 1, 1.06f, -0.4f, 0.4f), {0.85f, 0.86f, 0.9f, 1}, {0.7f, 0.72f, 0.76f, 1});
  if (kind >= 2) {
    PaintBox(frame, body.Part(-0.31f, -0.2f, 0.94f, 1.02f, -0.95f, 0.95f), {0.22f, 0.22f, 0.26f, 1},
             {0.2f, 0.2f, 0.24f, 1});
  }
  BusSide(frame, body, -1, kind);
  BusSide(frame, body, 1, kind);
  BusEnd(frame, body, 1);
  BusEnd(frame, body, -1);
  if (IsGolden(item)) Glints(frame, body);
}

void PaintCar(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Body body(item);
  PaintBox(frame, body.Part(-1, 1, -0.75f, 0.05f, -1, 1), Lighter(look.colour, 0.15f), look.colour);
  const float turn = WheelTurn(body, 0.42f);
  CarSide(frame, body, -1, turn);
  CarSide(frame, body, 1, turn);
  // The cabin: glass all round under the roof.
  PaintBox(frame, body.Part(-0.55f, 0.35f, 0.05f, 0.85f, -0.86f, 0.86f), Lighter(look.colour, 0.1f), kCarGlass);
  PaintBox(frame, body.Part(-0.5f, 0.3f, 0.85f, 0.95f, -0.82f, 0.82f), Lighter(look.colour, 0.2f), look.colour);
  body.End(frame, 1, -0.9f, -0.55f, -0.45f, -0.2f, kHeadlight);
  body.End(frame, 1, 0.55f, 0.9f, -0.45f, -0.2f, kHeadlight);
  body.End(frame, -1, -0.9f, -0.6f, -0.45f, -0.2f, kTaillight);
  body.End(frame, -1, 0.6f, 0.9f, -0.45f, -0.2f, kTaillight);
  if (!look.label.empty()) {
    PaintBox(frame, body.Part(-0.2f, 0.05f, 0.95f, 1.15f, -0.5f, 0.5f), {0.98f, 0.98f, 0.95f, 1},
             {0.9f, 0.9f, 0.86f, 1});
    const Vector3 top = body.At(-0.07f, 1.2f, 0);
    const float size = 0.75f * frame.view.PixelsPerUnit(top);
    if (size >= 8 && frame.font != nullptr) {
      OutlinedText(frame.list, frame.font, size, frame.view.Screen(top), Pack({0.15f, 0.15f, 0.15f, 1}),
                   Pack({1, 1, 1, 1}), 1, look.label.c_str());
    }
  }
}

}  // namespace omnibus::world
