// Buildings: town houses with pitched roofs and rows of windows, and the station, whose six
// grades grow in storeys and gain an awning, rooftop plant, pillars, a garden and a dome.

#include "app/render/world/Ink.h"
#include "app/render/world/Shapes.h"
#include "app/render/world/Solid.h"
#include "platform/core/GameObject.h"
#include "scenes/Look.h"
#include "state/model/Rounding.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace omnibus::world {
namespace {

constexpr Colour kGlass{0.56f, 0.78f, 0.94f, 1};
constexpr Colour kGlassDark{0.32f, 0.5f, 0.72f, 1};
constexpr Colour kFrame{0.98f, 0.97f, 0.93f, 1};
constexpr Colour kDoor{0.5f, 0.32f, 0.22f, 1};
constexpr Colour kGold{1, 0.8f, 0.2f, 1};
constexpr Colour kLeaf{0.36f, 0.7f, 0.34f, 1};

// A small steady number from where a building stands, to vary otherwise equal houses. The hash
// wraps in unsigned arithmetic: a house 30 units out already takes the product past the int range.
int Variety(const Item& item) {
  const auto x = static_cast<std::uint32_t>(FloorToInt(item.position.x));
  const auto z = static_cast<std::uint32_t>(FloorToInt(item.position.z));
  return static_cast<int>(((x * 73856093u) ^ (z * 19349663u)) & 0x7fffffffu);
}

// One window with its frame on the wall at z = wall (box units), or at x = wall when `alongX`.
void Window(const Frame& frame, const Item& item, bool alongX, float wall, float a0, float a1, float y0, float y1,
            Colour glass) {
  const float frameU = (a1 - a0) * 0.12f;
  const float frameV = (y1 - y0) * 0.12f;
  const auto paint = [&](float b0, float b1, float v0, float v1, Colour colour) {
    return alongX ? PaintOnWallX(frame, item, wall, b0, b1, v0, v1, colour)
                  : PaintOnWallZ(frame, item, wall, b0, b1, v0, v1, colour);
  };
  if (!paint(a0 - frameU, a1 + frameU, y0 - frameV, y1 + frameV, kFrame)) return;
  paint(a0, a1, y0, y1, glass);
  // A glint across the upper pane.
  paint(a0, a1, y0 + (y1 - y0) * 0.62f, y1, Lighter(glass, 0.35f));
}

// Rows of windows on one wall from the foot of the box (-1) to `top`; `door` puts a door in the
// middle of the ground floor.
void WindowRows(const Frame& frame, const Item& item, bool alongX, float wall, float length, int storeys, float top,
                bool door) {
  const int columns = std::clamp(static_cast<int>(length / 2.6f), 1, 8);
  const float storey = (top + 1) / static_cast<float>(storeys);
  for (int row = 0; row < storeys; ++row) {
    const float base = -1 + storey * static_cast<float>(row);
    for (int column = 0; column < columns; ++column) {
      const float centre = -1 + (2.0f * static_cast<float>(column) + 1) / static_cast<float>(columns);
      const float half = 0.55f / static_cast<float>(columns);
      if (door && row == 0 && column == columns / 2) {
        const auto paint = [&](float b0, float b1, float v0, float v1, Colour colour) {
          return alongX ? PaintOnWallX(frame, item, wall, b0, b1, v0, v1, colour)
                        : PaintOnWallZ(frame, item, wall, b0, b1, v0, v1, colour);
        };
        if (paint(centre - half, centre + half, -1, base + storey * 0.78f, kFrame)) {
          paint(centre - half * 0.8f, centre + half * 0.8f, -1, base + storey * 0.7f, kDoor);
        }
        continue;
      }
      Window(frame, item, alongX, wall, centre - half, centre + half, base + storey * 0.32f, base + storey * 0.78f,
             kGlass);
    }
  }
}

void AllWindows(const Frame& frame, const Item& item, int storeys, float top, bool door) {
  const Vector3 extent = item.Extent();
  WindowRows(frame, item, false, -1, extent.x, storeys, top, door);
  WindowRows(frame, item, false, 1, extent.x, storeys, top, false);
  WindowRows(frame, item, true, -1, extent.z, storeys, top, false);
  WindowRows(frame, item, true, 1, extent.z, storeys, top, false);
}

// A roof that rises to a ridge along the box's longer side, a little wider than the walls.
void GableRoof(const Frame& frame, const Item& item, float eave, Colour roof) {
  const bool alongX = item.look->size.x >= item.look->size.z;
  constexpr float o = 1.07f;
  // In the roof's own frame: `a` along the ridge, `b` across it.
  const auto at = [&](float a, float y, float b) { return alongX ? item.Box(a, y, b) : item.Box(b, y, -a); };
  const Vector3 A = at(-o, eave, -o), B = at(o, eave, -o), C = at(o, eave, o), D = at(-o, eave, o);
  const Vector3 R1 = at(-o, 1, 0), R2 = at(o, 1, 0);
  const Vector3 back[4] = {C, R2, R1, D};
  PaintFace(frame, back, 4, Shade(roof, 0.92f));
  const Vector3 left[3] = {A, D, R1};
  PaintFace(frame, left, 3, Lighter(item.look->colour, 0.1f));
  const Vector3 right[3] = {B, R2, C};
  PaintFace(frame, right, 3, Lighter(item.look->colour, 0.1f));
  // A chimney on the back slope, before the front slope hides its foot.
  const auto chimneyAt = [&](float a, float y, float b) { return at(a, y, b); };
  BoxCorners chimney;
  for (int i = 0; i < 8; ++i) {
    chimney.at[i] = chimneyAt(i & 1 ? 0.62f : 0.46f, i & 2 ? 1.12f : eave, i & 4 ? 0.55f : 0.3f);
  }
  PaintBox(frame, chimney, Shade(roof, 0.7f), Shade(item.look->colour, 0.85f));
  const Vector3 front[4] = {A, R1, R2, B};
  PaintFace(frame, front, 4, roof);
  // The ridge cap.
  frame.list.AddLine(frame.view.Screen(R1), frame.view.Screen(R2), Pack(Shade(roof, 0.7f)),
                     std::max(1.5f, 0.12f * frame.view.PixelsPerUnit(R1)));
}

void House(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const int variety = Variety(item);
  const Colour walls = variety % 3 == 0 ? Lighter(look.colour, 0.18f)
                       : variety % 3 == 1 ? Mix(look.colour, look.accent, 0.12f)
                                          : look.colour;
  constexpr float kEave = 0.3f;
  PaintBox(frame, BoxOf(item, -1, 1, -1, kEave, -1, 1), walls, walls);
  const int storeys = std::max(1, look.detail);
  AllWindows(frame, item, storeys, kEave - 0.1f, true);
  GableRoof(frame, item, kEave, look.accent);
}

// A sloping canvas over the station's front door, striped in the roof colour and white.
void Awning(const Frame& frame, const Item& item, float y, float x0, float x1, Colour roof) {
  constexpr int kStripes = 8;
  const float y2 = y - 0.12f;
  for (int i = 0; i < kStripes; ++i) {
    const float a = x0 + (x1 - x0) * static_cast<float>(i) / kStripes;
    const float b = x0 + (x1 - x0) * static_cast<float>(i + 1) / kStripes;
    const Vector3 strip[4] = {item.Box(a, y2, -1.22f), item.Box(a, y, -1), item.Box(b, y, -1), item.Box(b, y2, -1.22f)};
    PaintFace(frame, strip, 4, i % 2 == 0 ? roof : kFrame);
    const Vector3 valance[4] = {item.Box(a, y2 - 0.06f, -1.22f), item.Box(a, y2, -1.22f), item.Box(b, y2, -1.22f),
                                item.Box(b, y2 - 0.06f, -1.22f)};
    PaintFace(frame, valance, 4, i % 2 == 0 ? Shade(roof, 0.9f) : kFrame);
  }
}

void RoofBox(const Frame& frame, const Item& item, float x0, float x1, float z0, float z1, float height, Colour colour) {
  PaintBox(frame, BoxOf(item, x0, x1, 1, 1 + height, z0, z1), Lighter(colour, 0.1f), colour);
}

// A round dome with a spire over the middle of the roof, for the grandest station.
void Dome(const Frame& frame, const Item& item, Colour walls) {
  RoofBox(frame, item, -0.16f, 0.16f, -0.2f, 0.2f, 0.22f, walls);
  const Vector3 base = item.Box(0, 1.22f, 0);
  const ImVec2 at = frame.view.Screen(base);
  const float ppu = frame.view.PixelsPerUnit(base);
  const float radius = item.Extent().x * 0.09f * ppu;
  frame.list.PathArcTo(at, radius, 3.14159f, 6.28318f, 12);
  frame.list.PathFillConvex(Pack(kGold));
  FillEllipse(frame.list, {at.x - radius * 0.35f, at.y - radius * 0.55f}, radius * 0.22f, radius * 0.16f,
              Pack(Lighter(kGold, 0.6f)), 8);
  Stroke(frame.list, {at.x, at.y - radius}, {at.x, at.y - radius * 1.7f}, Pack(Shade(kGold, 0.8f)),
         std::max(1.5f, radius * 0.12f));
  FillCircle(frame.list, {at.x, at.y - radius * 1.75f}, std::max(1.5f, radius * 0.12f), Pack(kGold), 6);
}

// A flag on a pole at a roof corner, waving with time.
void Flag(const Frame& frame, const Item& item, float x, float z, Colour colour, float phase) {
  const Vector3 foot = item.Box(x, 1, z);
  const ImVec2 at = frame.view.Screen(foot);
  const float ppu = frame.view.UprightPixelsPerUnit(foot);
  const float pole = 2.2f * ppu;
  const ImVec2 top{at.x, at.y - pole};
  Stroke(frame.list, at, top, Pack({0.85f, 0.85f, 0.88f, 1}), std::max(1.5f, 0.1f * ppu));
  const float wave = std::sin(frame.realTime * 4 + phase) * 0.12f * ppu;
  const float length = 1.1f * ppu;
  const ImVec2 flag[4] = {top, {top.x + length, top.y + wave}, {top.x + length, top.y + 0.6f * ppu + wave},
                          {top.x, top.y + 0.6f * ppu}};
  FillConvex(frame.list, flag, 4, Pack(colour));
}

// A grand station's two flags, at the front corners of its roof.
void Flags(const Frame& frame, const Item& item, int grade, Colour colour) {
  if (grade < 4) return;
  Flag(frame, item, -0.95f, -0.85f, colour, 0);
  Flag(frame, item, 0.95f, -0.85f, colour, 1.3f);
}

void Station(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const int grade = std::clamp(look.detail, 1, 6);
  const Colour walls = look.colour;
  const Colour roof = look.accent;
  // The flags wave; the rest of the building stands still.
  if (!frame.still()) {
    Flags(frame, item, grade, roof);
    return;
  }
  PaintBox(frame, BoxOf(item), Shade(roof, 0.95f), walls);
  // The roof: a rim round a slightly lower deck.
  const Vector3 deck[4] = {item.Box(-0.93f, 1.001f, -0.9f), item.Box(-0.93f, 1.001f, 0.9f),
                           item.Box(0.93f, 1.001f, 0.9f), item.Box(0.93f, 1.001f, -0.9f)};
  const Colour deckColour = grade >= 5 ? Lighter(kLeaf, 0.2f) : Shade(roof, 0.86f);
  PaintFace(frame, deck, 4, deckColour);
  // Seams across the deck, and skylights that multiply with the grade.
  for (int i = 1; i < 6; ++i) {
    const float z = -0.9f + 1.8f * static_cast<float>(i) / 6;
    frame.list.AddLine(frame.view.Screen(item.Box(-0.93f, 1.002f, z)), frame.view.Screen(item.Box(0.93f, 1.002f, z)),
                       Pack(Shade(deckColour, 0.9f)), std::max(1.0f, 0.06f * frame.view.PixelsPerUnit(item.position)));
  }
  const int skylights = grade >= 5 ? 0 : grade;
  for (int i = 0; i < skylights; ++i) {
    const float x = -0.7f + 1.4f * (static_cast<float>(i) + 0.5f) / static_cast<float>(skylights);
    const Vector3 pane[4] = {item.Box(x - 0.09f, 1.003f, -0.35f), item.Box(x - 0.09f, 1.003f, -0.05f),
                             item.Box(x + 0.09f, 1.003f, -0.05f), item.Box(x + 0.09f, 1.003f, -0.35f)};
    PaintFace(frame, pane, 4, kGlass);
  }

  const int storeys = grade <= 2 ? 1 : grade <= 4 ? 2 : 3;
  const float storey = 1.9f / static_cast<float>(storeys);
  // A plinth, and a cornice in the roof colour under the roof line.
  PaintOnWallZ(frame, item, -1, -1, 1, -1, -0.93f, Shade(walls, 0.75f));
  PaintOnWallZ(frame, item, -1, -1, 1, 0.9f, 1, roof);
  // The doors to the bus stop: wide glass in the middle of the ground floor.
  const float doorTop = -1 + storey * 0.82f;
  PaintOnWallZ(frame, item, -1, -0.2f, 0.2f, -0.93f, doorTop + 0.05f, kFrame);
  PaintOnWallZ(frame, item, -1, -0.17f, -0.01f, -0.93f, doorTop, kGlassDark);
  PaintOnWallZ(frame, item, -1, 0.01f, 0.17f, -0.93f, doorTop, kGlassDark);
  // Windows: more and larger with each grade.
  const int columns = 2 + grade;
  for (int row = 0; row < storeys; ++row) {
    const float base = -1 + storey * static_cast<float>(row);
    for (int column = 0; column < columns; ++column) {
      const float centre = -1 + (2.0f * static_cast<float>(column) + 1) / static_cast<float>(columns);
      if (row == 0 && std::fabs(centre) < 0.3f) continue;
      const float half = 0.6f / static_cast<float>(columns);
      Window(frame, item, false, -1, centre - half, centre + half, base + storey * 0.3f, base + storey * 0.8f, kGlass);
    }
  }
  if (grade >= 4) {
    // Pillars between the bays.
    for (float x : {-0.97f, -0.3f, 0.3f, 0.97f}) {
      PaintOnWallZ(frame, item, -1, x - 0.03f, x + 0.03f, -0.93f, 0.9f, Lighter(walls, 0.45f));
    }
  }
  if (grade >= 2) Awning(frame, item, doorTop + 0.16f, -0.3f, 0.3f, roof);
  if (grade >= 3) {
    RoofBox(frame, item, 0.5f, 0.75f, 0.2f, 0.6f, 0.18f, {0.78f, 0.8f, 0.84f, 1});
    RoofBox(frame, item, -0.78f, -0.58f, 0.25f, 0.6f, 0.14f, {0.72f, 0.74f, 0.8f, 1});
  }
  if (grade >= 5) {
    // Bushes on the roof garden.
    for (float x : {-0.6f, -0.35f, 0.35f, 0.6f}) {
      const Vector3 at = item.Box(x, 1, -0.55f);
      const float r = 0.55f * frame.view.PixelsPerUnit(at);
      const ImVec2 p = frame.view.Screen(at);
      FillCircle(frame.list, {p.x, p.y - r * 0.6f}, r, Pack(kLeaf), 10);
      FillCircle(frame.list, {p.x - r * 0.3f, p.y - r * 0.9f}, r * 0.4f, Pack(Lighter(kLeaf, 0.3f)), 8);
    }
  }
  if (frame.moving()) Flags(frame, item, grade, roof);
  if (grade >= 6) Dome(frame, item, walls);
}

}  // namespace

void PaintBlock(const Frame& frame, const Item& item) {
  if (std::string_view(item.object->name).starts_with("StationBuilding")) {  // StationBuilding1 to 6
    Station(frame, item);
  } else if (frame.still()) {
    House(frame, item);
  }
}

}  // namespace omnibus::world
