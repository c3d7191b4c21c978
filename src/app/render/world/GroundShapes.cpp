// The sky, the ground, roads and pavements, and the markings painted on them.

#include "app/render/world/Ink.h"
#include "app/render/world/Shapes.h"
#include "app/render/world/Solid.h"
#include "platform/core/GameObject.h"
#include "scenes/Look.h"

#include <algorithm>
#include <cmath>

namespace omnibus::world {
namespace {

bool IsFlat(const Look& look) { return look.size.y <= std::min(look.size.x, look.size.z); }

// The top of `item`'s box at box units (u, w).
Vector3 Top(const Item& item, float u, float w) { return item.Box(u, 1, w); }

void FillTop(const Frame& frame, const Item& item, float u0, float u1, float w0, float w1, ImU32 colour) {
  const ImVec2 points[4] = {frame.view.Screen(Top(item, u0, w0)), frame.view.Screen(Top(item, u1, w0)),
                            frame.view.Screen(Top(item, u1, w1)), frame.view.Screen(Top(item, u0, w1))};
  FillConvex(frame.list, points, 4, colour);
}

// The rows (x the first, y the last) where the column at `x` crosses the convex quad `quad`;
// x above y when it misses.
ImVec2 ColumnSpan(const ImVec2 (&quad)[4], float x) {
  ImVec2 span{1e30f, -1e30f};
  for (int i = 0; i < 4; ++i) {
    const ImVec2 a = quad[i];
    const ImVec2 b = quad[(i + 1) % 4];
    if (a.x == b.x || x < std::min(a.x, b.x) || x > std::max(a.x, b.x)) continue;
    const float y = a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    span = {std::min(span.x, y), std::max(span.y, y)};
  }
  return span;
}

// Broad mown bands across a lawn, so the open ground is not one flat sheet. They tile its top
// rather than lie over it, so no pixel of it is shaded twice; the plain bands reach a pixel or
// two under the light ones so their smoothed edges close over them without a seam.
void LawnTop(const Frame& frame, const Item& item) {
  const Vector3 extent = item.Extent();
  const int bands = std::clamp(static_cast<int>(extent.z / 4), 1, 60);
  const float step = 2.0f / static_cast<float>(bands);
  const ImU32 light = Pack(Lighter(item.look->colour, 0.07f));
  for (int i = 1; i < bands; i += 2) {
    const float w0 = -1 + step * static_cast<float>(i);
    const ImVec2 a = frame.view.Screen(Top(item, 0, w0));
    const ImVec2 b = frame.view.Screen(Top(item, 0, w0 + step));
    const float pixels = std::max(std::hypot(b.x - a.x, b.y - a.y), 1.0f);
    const float tuck = std::min(step * 2 / pixels, step * 0.5f);
    const float from = std::max(-1.0f, w0 - tuck);
    const float to = std::min(1.0f, w0 + step + tuck);
    const Vector3 points[4] = {Top(item, -1, from), Top(item, -1, to), Top(item, 1, to), Top(item, 1, from)};
    PaintFace(frame, points, 4, item.look->colour);
  }
  for (int i = 0; i < bands; i += 2) {
    FillTop(frame, item, -1, 1, -1 + step * static_cast<float>(i), -1 + step * static_cast<float>(i + 1), light);
  }
}

// A thin darker rim round a road or pavement, as a kerb.
void Kerb(const Frame& frame, const Item& item) {
  const ImVec2 points[4] = {frame.view.Screen(Top(item, -1, -1)), frame.view.Screen(Top(item, 1, -1)),
                            frame.view.Screen(Top(item, 1, 1)), frame.view.Screen(Top(item, -1, 1))};
  const float thickness = std::max(1.0f, 0.14f * frame.view.PixelsPerUnit(item.Centre()));
  frame.list.AddPolyline(points, 4, Pack(Shade(item.look->colour, 0.82f)), ImDrawFlags_Closed, thickness);
}

// A box painted on the road: a bold outline over a faint wash.
void OutlinedMarking(const Frame& frame, const Item& item) {
  const Colour colour = item.look->colour;
  FillTop(frame, item, -1, 1, -1, 1, Pack(colour, 0.22f));
  const ImVec2 points[4] = {frame.view.Screen(Top(item, -1, -1)), frame.view.Screen(Top(item, 1, -1)),
                            frame.view.Screen(Top(item, 1, 1)), frame.view.Screen(Top(item, -1, 1))};
  const float thickness = std::max(2.0f, 0.22f * frame.view.PixelsPerUnit(item.Centre()));
  if (item.look->detail == 1) {
    // Dashes round the edge of a place to wait.
    for (int side = 0; side < 4; ++side) {
      const ImVec2 a = points[side];
      const ImVec2 b = points[(side + 1) % 4];
      const float length = std::sqrt((b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y));
      const int dashes = std::max(1, static_cast<int>(length / (thickness * 5)));
      for (int i = 0; i < dashes; ++i) {
        const float t0 = (static_cast<float>(i) + 0.2f) / static_cast<float>(dashes);
        const float t1 = (static_cast<float>(i) + 0.8f) / static_cast<float>(dashes);
        frame.list.AddLine({a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0}, {a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1},
                           Pack(colour, 0.9f), thickness);
      }
    }
    return;
  }
  frame.list.AddPolyline(points, 4, Pack(colour), ImDrawFlags_Closed, thickness);
  // Zigzag along the kerb side, as at a real stop.
  const int teeth = std::max(2, static_cast<int>(item.Extent().x / 1.2f));
  ImVec2 zigzag[64];
  const int count = std::min(teeth * 2 + 1, 64);
  for (int i = 0; i < count; ++i) {
    const float u = -0.92f + 1.84f * static_cast<float>(i) / static_cast<float>(count - 1);
    zigzag[i] = frame.view.Screen(Top(item, u, i % 2 == 0 ? 0.55f : 0.85f));
  }
  frame.list.AddPolyline(zigzag, count, Pack(colour, 0.9f), ImDrawFlags_None, thickness * 0.7f);
}

// A soft patch of shade drifting over the town.
void CloudShadow(const Frame& frame, const Item& item) {
  const Vector3 centre = item.Centre();
  const Vector3 extent = item.Extent();
  const Vector3 ground{centre.x, 0, centre.z};
  const ImVec2 at = frame.view.Screen(ground);
  const float ppu = frame.view.PixelsPerUnit(ground);
  const float depthScale = std::fabs(frame.view.Screen(ground + Vector3{0, 0, 1}).y - at.y) / ppu;
  const float rx = extent.x * 0.5f * ppu;
  const float ry = extent.z * 0.5f * ppu * depthScale;
  // Two layers: a soft rim round a core of the cloud's own shade.
  FillEllipse(frame.list, at, rx * 1.08f, ry * 1.08f, Pack(item.look->colour, 0.45f), 16);
  FillEllipse(frame.list, at, rx * 0.92f, ry * 0.92f, Pack(item.look->colour, 0.55f), 16);
}

// Black and yellow bands across a zone, clipped to it.
void Hazard(const Frame& frame, const Item& item) {
  const ImVec2 corners[4] = {frame.view.Screen(Top(item, -1, -1)), frame.view.Screen(Top(item, 1, -1)),
                             frame.view.Screen(Top(item, 1, 1)), frame.view.Screen(Top(item, -1, 1))};
  ImVec2 lo = corners[0];
  ImVec2 hi = corners[0];
  for (const ImVec2& p : corners) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
  }
  const Colour colour = item.look->colour;
  frame.list.AddRectFilled(lo, hi, Pack(colour, 0.85f), 3);
  frame.list.PushClipRect(lo, hi, true);
  const float band = std::max(4.0f, 0.55f * frame.view.PixelsPerUnit(item.Centre()));
  const ImU32 dark = Pack({0.18f, 0.18f, 0.2f, 1}, 0.75f);
  const float height = hi.y - lo.y;
  for (float x = lo.x - height; x < hi.x; x += band * 2) {
    const ImVec2 stripe[4] = {{x, hi.y}, {x + band, hi.y}, {x + band + height, lo.y}, {x + height, lo.y}};
    FillConvex(frame.list, stripe, 4, dark);
  }
  frame.list.PopClipRect();
  frame.list.AddRect(lo, hi, Pack(Shade(colour, 0.7f)), 3, 0, 2);
}

// A stripe standing up, such as a clock hand: a stroke from the object's origin along its up.
void UprightStripe(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Vector3 up = item.rotation * Vector3{0, 1, 0};
  const float angle = std::atan2(up.x, up.y);
  const ImVec2 from = frame.view.Screen(item.position);
  const float ppu = frame.view.PixelsPerUnit(item.position);
  const float length = (std::fabs(look.offset.y) + look.size.y * 0.5f) * item.scale.y * ppu;
  const ImVec2 to{from.x + std::sin(angle) * length, from.y - std::cos(angle) * length};
  Stroke(frame.list, from, to, Pack(look.colour), std::max(2.0f, look.size.x * ppu));
}

}  // namespace

void PaintSky(const Frame& frame, Colour sky, const Item* ground) {
  const ImU32 top = Pack(Shade(sky, 0.92f));
  const ImU32 bottom = Pack(Lighter(sky, 0.35f));
  const float width = frame.view.width();
  const float height = frame.view.height();
  // Rows the ground's top covers from edge to edge, kept a pixel clear of its smoothed rim.
  float coveredFrom = height;
  float coveredTo = 0;
  if (ground != nullptr && IsFlat(*ground->look) && ground->look->colour.a >= 1) {
    const Vector3 corners[4] = {Top(*ground, -1, -1), Top(*ground, 1, -1), Top(*ground, 1, 1), Top(*ground, -1, 1)};
    bool inFront = true;
    ImVec2 screen[4];
    for (int i = 0; i < 4; ++i) {
      inFront = inFront && frame.view.Depth(corners[i]) > 0.01f;
      screen[i] = frame.view.Screen(corners[i]);
    }
    if (inFront) {
      const ImVec2 leftSpan = ColumnSpan(screen, 0);
      const ImVec2 rightSpan = ColumnSpan(screen, width);
      coveredFrom = std::ceil(std::max(leftSpan.x, rightSpan.x) + 1);
      coveredTo = std::floor(std::min(leftSpan.y, rightSpan.y) - 1);
    }
  }
  if (coveredFrom >= coveredTo) {
    frame.list.AddRectFilledMultiColor({0, 0}, {width, height}, top, top, bottom, bottom);
    return;
  }
  const float bands[2][2] = {{0, coveredFrom}, {coveredTo, height}};
  for (const auto& band : bands) {
    if (band[0] >= band[1]) continue;
    frame.list.PushClipRect({0, band[0]}, {width, band[1]}, true);
    frame.list.AddRectFilledMultiColor({0, 0}, {width, height}, top, top, bottom, bottom);
    frame.list.PopClipRect();
  }
}

void PaintSlab(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  if (look.layer == LookLayer::Overlay && look.detail == 1) {
    CloudShadow(frame, item);
    return;
  }
  if (look.layer == LookLayer::Marking && IsFlat(look) && std::min(look.size.x, look.size.z) >= 1) {
    OutlinedMarking(frame, item);
    return;
  }
  const Vector3 extent = item.Extent();
  const BoxCorners box = BoxOf(item);
  if (IsFlat(look) && look.layer == LookLayer::Ground && extent.x > 20 && extent.z > 20) {
    for (int face = 1; face < 6; ++face) {
      Vector3 points[4];
      BoxFace(box, face, points);
      PaintFace(frame, points, 4, Shade(look.colour, 0.85f));
    }
    LawnTop(frame, item);
  } else {
    PaintBox(frame, box, look.colour, Shade(look.colour, 0.85f));
  }
  if (IsFlat(look) && look.layer == LookLayer::Road) Kerb(frame, item);
  if (!look.label.empty() && frame.font != nullptr) {
    const Vector3 centre = item.Centre();
    const float size = std::clamp(item.Extent().x * frame.view.PixelsPerUnit(centre) * 0.14f, 14.0f, 160.0f);
    OutlinedText(frame.list, frame.font, size, frame.view.Screen(centre), Pack({1, 1, 1, 1}),
                 Pack(Shade(look.colour, 0.55f)), std::max(2.0f, size * 0.06f), look.label.c_str());
  }
}

void PaintStripe(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  if (!IsFlat(look)) {
    UprightStripe(frame, item);
    return;
  }
  if (look.detail == 1) {
    Hazard(frame, item);
    return;
  }
  FillTop(frame, item, -1, 1, -1, 1, Pack(look.colour));
}

}  // namespace omnibus::world
