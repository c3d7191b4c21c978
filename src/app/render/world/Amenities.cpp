// The optional buildings: gas tanks, the bank, the food stall, the billboard, the pads they and
// the garden stand on, benches, flower beds, the fountain, and the burst a building goes up
// with. Each is a handful of small faces; nothing here covers more than its own footprint.

#include "app/render/world/Ink.h"
#include "app/render/world/Shapes.h"
#include "app/render/world/Solid.h"
#include "platform/core/GameObject.h"
#include "scenes/Look.h"
#include "simulation/decor/DecorBehaviours.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace omnibus::world {
namespace {

// One full turn in radians. Angles on a Round count from +x towards +z, so a quarter turn is the
// back (+z) and three quarters is the front (-z), the side the ladder and the handrail are placed
// around.
constexpr float kTau = 2 * std::numbers::pi_v<float>;
constexpr Colour kWhite{1, 1, 1, 1};
constexpr Colour kInk{0.16f, 0.16f, 0.2f, 1};
constexpr Colour kSteel{0.38f, 0.4f, 0.46f, 1};
constexpr Colour kConcrete{0.76f, 0.77f, 0.8f, 1};
constexpr Colour kGlass{0.56f, 0.78f, 0.94f, 1};
constexpr Colour kDoor{0.42f, 0.27f, 0.18f, 1};
constexpr Colour kGold{1, 0.8f, 0.2f, 1};
constexpr Colour kLeaf{0.33f, 0.62f, 0.3f, 1};

// A circle lying level in `item`'s box: centre (u, w) and radii in box units.
struct Round {
  float u;
  float w;
  float ru;
  float rw;
};

// A circle of `radius` box units across x, kept round when the box is not square.
Round RoundIn(const Item& item, float u, float w, float radius) {
  // Box units stretch with the box, so the z radius is scaled by the ratio of the sides. In a box
  // 4 wide and 2 deep, a radius of 0.5 gives rw = 0.5 * 4 / 2 = 1, which is the same real length
  // both ways. The floor of 1e-3 keeps a box without depth from dividing by zero.
  return {u, w, radius, radius * item.look->size.x / std::max(item.look->size.z, 1e-3f)};
}

// `grow` scales both radii about the same centre. Values just over 1 lift bands and rails off a
// wall, and values under 1 draw a smaller disc inside the same Round.
Vector3 OnRound(const Item& item, Round r, float angle, float y, float grow = 1) {
  return item.Box(r.u + r.ru * grow * std::cos(angle), y, r.w + r.rw * grow * std::sin(angle));
}

// The wall of an upright cylinder from y0 to y1 (box units): the strips facing the camera, lit
// by the sun. Angles run from +x towards +z, so the front (-z) strips run towards +x.
void CylinderWall(const Frame& frame, const Item& item, Round r, float y0, float y1, Colour colour, int segments,
                  float grow = 1) {
  // The loop hands over the full circle of strips, each with its corners in the order bottom, top,
  // top, bottom as the angle grows. On the front that runs from low u to high u, the same winding
  // as Front, so keep the two alike when changing either.
  for (int i = 0; i < segments; ++i) {
    const float a0 = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const float a1 = kTau * static_cast<float>(i + 1) / static_cast<float>(segments);
    const Vector3 strip[4] = {OnRound(item, r, a0, y0, grow), OnRound(item, r, a0, y1, grow),
                              OnRound(item, r, a1, y1, grow), OnRound(item, r, a1, y0, grow)};
    PaintFace(frame, strip, 4, colour);
  }
}

// A level disc at height y (box units).
void Disc(const Frame& frame, const Item& item, Round r, float y, ImU32 colour, int segments, float grow = 1) {
  // The upper bound is the size of `points`, so raise both together; a request for 20 segments is
  // drawn with 16. The lower bound keeps at least a triangle. The colour arrives already packed,
  // so a disc gets no sun shading here and callers shade it themselves.
  segments = std::clamp(segments, 3, 16);
  ImVec2 points[16];
  for (int i = 0; i < segments; ++i) {
    points[i] = frame.view.Screen(OnRound(item, r, kTau * static_cast<float>(i) / static_cast<float>(segments), y, grow));
  }
  FillConvex(frame.list, points, segments, colour);
}

// A level quad at height y over u0...u1, w0...w1 (box units).
void Level(const Frame& frame, const Item& item, float y, float u0, float u1, float w0, float w1, ImU32 colour) {
  const ImVec2 points[4] = {frame.view.Screen(item.Box(u0, y, w0)), frame.view.Screen(item.Box(u1, y, w0)),
                            frame.view.Screen(item.Box(u1, y, w1)), frame.view.Screen(item.Box(u0, y, w1))};
  FillConvex(frame.list, points, 4, colour);
}

// A quad on an upright plane at z = w (box units) over u0...u1, y0...y1, facing -z, lit.
void Front(const Frame& frame, const Item& item, float w, float u0, float u1, float y0, float y1, Colour colour) {
  // The plane has no thickness. Callers put it slightly nearer the camera than the wall behind it,
  // as with a door at -0.47 on a wall at -0.45, and paint it after that wall.
  const Vector3 points[4] = {item.Box(u0, y0, w), item.Box(u0, y1, w), item.Box(u1, y1, w), item.Box(u1, y0, w)};
  PaintFace(frame, points, 4, colour);
}

void Box(const Frame& frame, const Item& item, float u0, float u1, float y0, float y1, float w0, float w1, Colour top,
         Colour sides) {
  PaintBox(frame, BoxOf(item, u0, u1, y0, y1, w0, w1), top, sides);
}

// Pixels per unit at the item's centre, including the item's own scale, so line widths and signs
// shrink and grow with the building. The absolute value keeps widths positive when the scale is
// negative. One figure serves the whole item, so nearer and farther parts get equal thickness.
float Ppu(const Frame& frame, const Item& item) { return frame.view.PixelsPerUnit(item.Centre()) * std::fabs(item.scale.x); }

// A coin seen face on: rim, face, inner ring and a glint.
void Coin(ImDrawList& list, ImVec2 at, float radius) {
  FillCircle(list, at, radius, Pack(Shade(kGold, 0.72f)), 16);
  // The face is shifted up and left, which leaves the rim thin there and thick at the lower right.
  // For a radius of 1 the shift is about 0.085, so the visible rim runs from about 0.075 to 0.245
  // and the face stays inside it.
  FillCircle(list, {at.x - radius * 0.06f, at.y - radius * 0.06f}, radius * 0.84f, Pack(kGold), 16);
  list.AddCircle(at, radius * 0.58f, Pack(Shade(kGold, 0.78f)), 14, std::max(1.0f, radius * 0.12f));
  FillCircle(list, {at.x - radius * 0.34f, at.y - radius * 0.36f}, radius * 0.16f, Pack(Lighter(kGold, 0.7f)), 6);
}

// A board facing the camera with `text` on it, for names that must read from above.
void Plate(const Frame& frame, ImVec2 at, float w, float h, Colour board, Colour rim, const char* text) {
  ImDrawList& list = frame.list;
  // The rim is a larger rectangle painted first, with the board laid over it. At least 1.5 pixels
  // of it stay visible however small the board gets.
  const float edge = std::max(1.5f, h * 0.12f);
  list.AddRectFilled({at.x - w * 0.5f - edge, at.y - h * 0.5f - edge}, {at.x + w * 0.5f + edge, at.y + h * 0.5f + edge},
                     Pack(rim), h * 0.3f);
  list.AddRectFilled({at.x - w * 0.5f, at.y - h * 0.5f}, {at.x + w * 0.5f, at.y + h * 0.5f}, Pack(board), h * 0.25f);
  // Without a font or a label the board stays blank. The test has to come before the measuring
  // below, which uses both.
  if (frame.font == nullptr || text == nullptr || *text == 0) return;
  float size = h * 0.8f;
  const float wide = frame.font->CalcTextSizeA(size, 1e9f, 0, text).x;
  // Text width grows in step with font size, so one measurement is enough to fit it. On a board
  // 100 wide and 20 high the size starts at 16; if the text measures 120, it becomes 16 * 90 / 120
  // = 12. The 8-pixel minimum is applied afterwards and outranks this fit.
  if (wide > w * 0.9f) size *= w * 0.9f / wide;
  const Colour letters = Brightness(board) > 0.55f ? kInk : kWhite;
  OutlinedText(list, frame.font, std::max(size, 8.0f), at, Pack(letters), Pack(Shade(board, 0.6f), 0.6f), 0, text);
}

// --- gas tank -------------------------------------------------------------------------------

void Ladder(const Frame& frame, const Item& item, Round tank, float angle, float y0, float y1) {
  const float ppu = Ppu(frame, item);
  const ImU32 steel = Pack(kSteel);
  const float rail = std::max(1.0f, 0.07f * ppu);
  const float half = 0.12f;
  // The factor 1.04 holds the rails outside both the tank wall and its coloured bands at 1.01.
  // Each rail stands 0.12 radians to one side of `angle`, and 0.08 is added to y1 so the rails
  // rise above the tank's top edge.
  const ImVec2 l0 = frame.view.Screen(OnRound(item, tank, angle - half, y0, 1.04f));
  const ImVec2 l1 = frame.view.Screen(OnRound(item, tank, angle - half, y1 + 0.08f, 1.04f));
  const ImVec2 r0 = frame.view.Screen(OnRound(item, tank, angle + half, y0, 1.04f));
  const ImVec2 r1 = frame.view.Screen(OnRound(item, tank, angle + half, y1 + 0.08f, 1.04f));
  frame.list.AddLine(l0, l1, steel, rail);
  frame.list.AddLine(r0, r1, steel, rail);
  constexpr int kRungs = 9;
  // kRungs counts the gaps, not the rungs: i runs from 1 to 8, giving eight rungs at 1/9 to 8/9 of
  // the height and none at the ends. They are interpolated between the projected rail ends, so
  // only those four points go through the view.
  for (int i = 1; i < kRungs; ++i) {
    const float t = static_cast<float>(i) / kRungs;
    frame.list.AddLine({l0.x + (l1.x - l0.x) * t, l0.y + (l1.y - l0.y) * t},
                       {r0.x + (r1.x - r0.x) * t, r0.y + (r1.y - r0.y) * t}, steel, std::max(1.0f, rail * 0.8f));
  }
}

void Pump(const Frame& frame, const Item& item, Colour accent) {
  const float ppu = Ppu(frame, item);
  Box(frame, item, 0.5f, 0.92f, -0.95f, -0.28f, -0.96f, -0.66f, Lighter(accent, 0.25f), accent);
  // The price display and the nozzle in its holster.
  Front(frame, item, -0.965f, 0.58f, 0.84f, -0.55f, -0.38f, {0.2f, 0.24f, 0.3f, 1});
  // The lit part of the display shares its plane with the dark panel before it, so it shows only
  // because it is painted second.
  Front(frame, item, -0.965f, 0.6f, 0.74f, -0.51f, -0.42f, {0.5f, 0.95f, 0.6f, 1});
  const ImVec2 holster = frame.view.Screen(item.Box(0.94f, -0.55f, -0.8f));
  const ImVec2 ground = frame.view.Screen(item.Box(0.98f, -0.95f, -0.98f));
  // The hose is bent in pixels: both control points sit 0.4 units to the right of their anchors,
  // so it bulges sideways on screen whatever the view. The end is pulled 0.1 units left of the
  // ground point, which brings the loop back under the pump.
  frame.list.AddBezierCubic(holster, {holster.x + 0.4f * ppu, holster.y}, {ground.x + 0.4f * ppu, ground.y},
                            {ground.x - 0.1f * ppu, ground.y}, Pack(kInk), std::max(1.0f, 0.1f * ppu), 8);
  frame.list.AddRectFilled({holster.x - 0.06f * ppu, holster.y - 0.12f * ppu},
                           {holster.x + 0.12f * ppu, holster.y + 0.1f * ppu}, Pack(kInk), 1);
}

}  // namespace

// The draw list has no depth test, so later shapes cover earlier ones and parts are painted
// roughly from far to near: base, pipe, tank, top, handrail, ladder and finally the pump. Moving a
// call changes what hides what.
void PaintGasTank(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const float ppu = Ppu(frame, item);
  // The concrete base the tank is bolted to.
  Box(frame, item, -0.96f, 0.96f, -1, -0.95f, -0.96f, 0.96f, kConcrete, Shade(kConcrete, 0.9f));
  // The tank is off centre to clear a corner for the pump. Across x it spans -0.14 - 0.72 = -0.86
  // to -0.14 + 0.72 = 0.58, and in a square box its front reaches w = -0.58, while the pump's back
  // is at -0.66.
  const Round tank = RoundIn(item, -0.14f, 0.14f, 0.72f);
  constexpr float kBottom = -0.95f;
  constexpr float kTop = 0.62f;
  // A pipe from the foot of the tank to the pump.
  frame.list.AddLine(frame.view.Screen(item.Box(0.3f, -0.85f, -0.3f)), frame.view.Screen(item.Box(0.7f, -0.85f, -0.8f)),
                     Pack(kSteel), std::max(1.5f, 0.16f * ppu));
  CylinderWall(frame, item, tank, kBottom, kTop, look.colour, 16);
  CylinderWall(frame, item, tank, 0.02f, 0.24f, look.accent, 16, 1.01f);
  CylinderWall(frame, item, tank, -0.86f, -0.78f, look.accent, 16, 1.01f);
  // A low dome with a hatch, and a handrail round the front of the top.
  Disc(frame, item, tank, kTop, Pack(Shade(look.colour, 0.93f)), 16);
  // The smaller disc is raised by 0.06 and covers the middle of the slightly darker one beneath,
  // so the ring left showing reads as the slope of the dome.
  Disc(frame, item, tank, kTop + 0.06f, Pack(look.colour), 16, 0.8f);
  Disc(frame, item, {tank.u + 0.22f, tank.w + 0.18f, 0.14f, 0.14f}, kTop + 0.07f, Pack(kSteel), 8);
  ImVec2 rail[9];
  for (int i = 0; i < 9; ++i) {
    // The angle runs from half a turn to a full turn, from -x through the front to +x, so the back
    // half has no rail. Posts stand at the even points, five in all, and i = 4 is exactly the
    // front. The rail line is drawn after the loop because it needs all nine points.
    const float angle = kTau * (0.5f + 0.5f * static_cast<float>(i) / 8);
    rail[i] = frame.view.Screen(OnRound(item, tank, angle, kTop + 0.16f, 0.96f));
    if (i % 2 == 0) {
      frame.list.AddLine(frame.view.Screen(OnRound(item, tank, angle, kTop, 0.96f)), rail[i], Pack(kSteel),
                         std::max(1.0f, 0.05f * ppu));
    }
  }
  frame.list.AddPolyline(rail, 9, Pack(kSteel), ImDrawFlags_None, std::max(1.0f, 0.06f * ppu));
  Ladder(frame, item, tank, kTau * 0.81f, kBottom, kTop);
  Pump(frame, item, look.accent);
}

// --- bank -----------------------------------------------------------------------------------

void PaintBank(const Frame& frame, const Item& item) {
  // As on the gas tank, order stands in for depth: the hall comes first, then its door and windows
  // on planes stepped towards the camera, and then the columns that stand before them.
  const Look& look = *item.look;
  const Colour stone = Lighter(look.colour, 0.25f);
  const Colour marble = Lighter(look.colour, 0.6f);
  // The plinth and the steps up to the portico.
  Box(frame, item, -1, 1, -1, -0.88f, -0.9f, 1, stone, Shade(stone, 0.88f));
  Box(frame, item, -0.55f, 0.55f, -1, -0.94f, -1, -0.9f, stone, Shade(stone, 0.92f));
  // The hall behind the columns, with its door and two tall windows.
  Box(frame, item, -0.92f, 0.92f, -0.88f, 0.56f, -0.45f, 0.95f, look.accent, look.colour);
  Front(frame, item, -0.46f, -0.2f, 0.2f, -0.88f, 0.2f, marble);
  Front(frame, item, -0.47f, -0.15f, 0.15f, -0.88f, 0.12f, kDoor);
  for (const float x : {-0.56f, 0.56f}) {
    Front(frame, item, -0.46f, x - 0.14f, x + 0.14f, -0.6f, 0.26f, marble);
    Front(frame, item, -0.47f, x - 0.1f, x + 0.1f, -0.54f, 0.2f, kGlass);
  }
  // Four columns with their bases and capitals.
  for (const float x : {-0.8f, -0.3f, 0.3f, 0.8f}) {
    // Base, shaft and capital share the centre line w = -0.76: the base spans -0.89 to -0.63 and
    // the capital -0.9 to -0.62. Move all three together. The shaft runs up to 0.5 while the
    // capital starts at 0.48, so the overlap hides the joint.
    const Round column = RoundIn(item, x, -0.76f, 0.075f);
    Box(frame, item, x - 0.11f, x + 0.11f, -0.88f, -0.8f, -0.89f, -0.63f, marble, Shade(marble, 0.92f));
    CylinderWall(frame, item, column, -0.8f, 0.5f, marble, 8);
    Box(frame, item, x - 0.12f, x + 0.12f, 0.48f, 0.56f, -0.9f, -0.62f, marble, Shade(marble, 0.92f));
  }
  // The entablature, then a temple roof whose gable faces the street.
  Box(frame, item, -1, 1, 0.56f, 0.74f, -0.96f, 1, marble, marble);
  const Vector3 gable[3] = {item.Box(-1.04f, 0.74f, -0.99f), item.Box(0, 1, -0.99f), item.Box(1.04f, 0.74f, -0.99f)};
  const Vector3 left[4] = {item.Box(-1.04f, 0.74f, -0.99f), item.Box(-1.04f, 0.74f, 1.02f), item.Box(0, 1, 1.02f),
                           item.Box(0, 1, -0.99f)};
  const Vector3 right[4] = {item.Box(0, 1, -0.99f), item.Box(0, 1, 1.02f), item.Box(1.04f, 0.74f, 1.02f),
                            item.Box(1.04f, 0.74f, -0.99f)};
  ImVec2 flat[4];
  // The slopes get fixed shades instead of going through PaintFace: the right one is darker, so
  // the ridge stays readable. The gable follows them because it must cover their front edges. It
  // reuses `flat` and fills only three of its four points, hence the count of 3.
  for (int i = 0; i < 4; ++i) flat[i] = frame.view.Screen(left[i]);
  FillConvex(frame.list, flat, 4, Pack(look.accent));
  for (int i = 0; i < 4; ++i) flat[i] = frame.view.Screen(right[i]);
  FillConvex(frame.list, flat, 4, Pack(Shade(look.accent, 0.8f)));
  for (int i = 0; i < 3; ++i) flat[i] = frame.view.Screen(gable[i]);
  FillConvex(frame.list, flat, 3, Pack(marble));
  frame.list.AddLine(frame.view.Screen(item.Box(0, 1, -0.99f)), frame.view.Screen(item.Box(0, 1, 1.02f)),
                     Pack(Shade(look.accent, 0.65f)), std::max(1.5f, 0.1f * Ppu(frame, item)));

  // The name board over the front of the roof, with the coin as its emblem.
  const ImVec2 front = frame.view.Screen(item.Box(0, 0.74f, -0.99f));
  const float ppu = Ppu(frame, item);
  // The board is sized in units and turned into pixels, so it scales with the building, but it is
  // drawn flat to the screen. The shift to the right by 0.4 of its height makes room for the coin
  // on the left.
  const float h = 0.85f * ppu;
  const float w = look.size.x * 0.62f * ppu;
  const ImVec2 at{front.x + h * 0.4f, front.y - h * 0.2f};
  Plate(frame, at, w, h, marble, Shade(look.accent, 0.85f), look.label.c_str());
  // The coin overlaps the board's left end and so comes after it. At 20 pixels per unit h is 17
  // and the radius about 13.3; the centre lies 7.65 left of the board, so the coin covers about
  // 5.6 pixels of it.
  Coin(frame.list, {at.x - w * 0.5f - h * 0.45f, at.y}, h * 0.78f);
}

// --- food stall -----------------------------------------------------------------------------

namespace {

// A round board on the roof with an ice cream on it.
void IceCreamSign(const Frame& frame, ImVec2 at, float radius) {
  ImDrawList& list = frame.list;
  FillCircle(list, at, radius * 1.12f, Pack(Shade(kGold, 0.8f)), 14);
  FillCircle(list, at, radius, Pack(kWhite), 14);
  // The cone is painted before the scoops so that they hide its flat top edge: that edge is 0.05
  // of the radius above the centre, while the scoops reach down to 0.08 below it and to the centre
  // itself. Screen y grows downwards, so subtracting moves up.
  const ImVec2 cone[3] = {{at.x - radius * 0.34f, at.y - radius * 0.05f}, {at.x + radius * 0.34f, at.y - radius * 0.05f},
                          {at.x, at.y + radius * 0.78f}};
  FillConvex(list, cone, 3, Pack({0.88f, 0.66f, 0.38f, 1}));
  FillCircle(list, {at.x - radius * 0.16f, at.y - radius * 0.22f}, radius * 0.3f, Pack({1, 0.6f, 0.72f, 1}), 10);
  FillCircle(list, {at.x + radius * 0.16f, at.y - radius * 0.3f}, radius * 0.3f, Pack({0.98f, 0.94f, 0.8f, 1}), 10);
  FillCircle(list, {at.x + radius * 0.05f, at.y - radius * 0.62f}, radius * 0.1f, Pack({0.9f, 0.2f, 0.25f, 1}), 6);
}

}  // namespace

void PaintFoodStall(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const float ppu = Ppu(frame, item);
  const Colour walls = Lighter(look.colour, 0.2f);
  Box(frame, item, -0.9f, 0.9f, -1, 0.3f, -0.55f, 0.9f, walls, walls);
  // The trim and the hatch lie at -0.555, just before the wall at -0.55. The counter is painted
  // after the hatch and covers its lower edge, since its top at -0.16 is above the hatch's bottom
  // at -0.18.
  Front(frame, item, -0.555f, -0.9f, 0.9f, -1, -0.8f, look.accent);
  // The serving hatch, with cups waiting on the counter.
  Front(frame, item, -0.555f, -0.76f, 0.76f, -0.18f, 0.28f, {0.32f, 0.24f, 0.22f, 1});
  Box(frame, item, -0.94f, 0.94f, -0.28f, -0.16f, -0.86f, -0.55f, kWhite, Shade(kWhite, 0.9f));
  constexpr Colour kCups[] = {{0.95f, 0.4f, 0.35f, 1}, {0.35f, 0.65f, 0.95f, 1}, {0.98f, 0.8f, 0.3f, 1}};
  for (int i = 0; i < 3; ++i) {
    const ImVec2 cup = frame.view.Screen(item.Box(-0.5f + 0.5f * static_cast<float>(i), -0.12f, -0.7f));
    frame.list.AddRectFilled({cup.x - 0.12f * ppu, cup.y - 0.3f * ppu}, {cup.x + 0.12f * ppu, cup.y}, Pack(kCups[i]), 1);
  }
  // The flat roof, and the striped awning sloping out over the counter with its scalloped edge.
  Box(frame, item, -0.98f, 0.98f, 0.3f, 0.42f, -0.62f, 0.98f, Lighter(walls, 0.3f), look.accent);
  // An odd number puts the accent colour at both ends: stripes 0, 2, 4 and 6 take it and the three
  // between are white. Each is 1.96 / 7 = 0.28 wide, so the first runs from -0.98 to -0.7, where
  // the next begins.
  constexpr int kStripes = 7;
  for (int i = 0; i < kStripes; ++i) {
    const float a = -0.98f + 1.96f * static_cast<float>(i) / kStripes;
    const float b = -0.98f + 1.96f * static_cast<float>(i + 1) / kStripes;
    const Colour stripe = i % 2 == 0 ? look.accent : kWhite;
    const Vector3 canvas[4] = {item.Box(a, 0.1f, -0.92f), item.Box(a, 0.32f, -0.6f), item.Box(b, 0.32f, -0.6f),
                               item.Box(b, 0.1f, -0.92f)};
    PaintFace(frame, canvas, 4, stripe);
    const ImVec2 l = frame.view.Screen(item.Box(a, 0.1f, -0.92f));
    const ImVec2 r = frame.view.Screen(item.Box(b, 0.1f, -0.92f));
    // With y pointing down, the angles from 0 to pi trace the lower half of a circle, so each
    // scallop hangs below the canvas. Its diameter is the stripe's width on screen, which makes
    // neighbouring scallops meet at the stripe borders.
    frame.list.PathArcTo({(l.x + r.x) * 0.5f, (l.y + r.y) * 0.5f}, (r.x - l.x) * 0.5f, 0, std::numbers::pi_v<float>, 6);
    frame.list.PathFillConvex(Pack(Shade(stripe, 0.92f)));
  }
  const ImVec2 top = frame.view.Screen(item.Box(0, 0.42f, 0.3f));
  // The sign's rim reaches 1.12 * 0.62 = 0.694 units below its centre, and the centre is raised by
  // 0.75, so the sign clears the roof point by a little under 0.06 units.
  IceCreamSign(frame, {top.x, top.y - 0.75f * ppu}, 0.62f * ppu);
}

// --- billboard ------------------------------------------------------------------------------

namespace {

// The advert: a bus speeding over a green hill under a blue sky, the word on the left.
void Advert(const Frame& frame, ImVec2 lo, ImVec2 hi, Colour bus, const char* text) {
  // Everything is laid out as fractions of the rectangle, so `lo` must be its upper left corner
  // and `hi` its lower right. The picture then fits a board of any size; only the minimum line
  // widths and text size are in pixels.
  ImDrawList& list = frame.list;
  const float w = hi.x - lo.x;
  const float h = hi.y - lo.y;
  list.AddRectFilledMultiColor(lo, hi, Pack({0.55f, 0.8f, 0.98f, 1}), Pack({0.55f, 0.8f, 0.98f, 1}),
                               Pack({0.9f, 0.96f, 1, 1}), Pack({0.9f, 0.96f, 1, 1}));
  list.AddRectFilled({lo.x, hi.y - h * 0.2f}, hi, Pack({0.45f, 0.78f, 0.4f, 1}));
  FillCircle(list, {hi.x - w * 0.1f, lo.y + h * 0.25f}, h * 0.14f, Pack({1, 0.92f, 0.45f, 1}), 12);
  // The bus, side on.
  const ImVec2 b0{lo.x + w * 0.47f, lo.y + h * 0.36f};
  // The bus ends where the green strip begins, 0.2 of the height above the bottom. The wheels are
  // centred on that line, so their lower halves stand in the grass.
  const ImVec2 b1{lo.x + w * 0.93f, hi.y - h * 0.2f};
  const float bw = b1.x - b0.x;
  const float bh = b1.y - b0.y;
  for (int i = 0; i < 3; ++i) {
    const float y = b0.y + bh * (0.3f + 0.22f * static_cast<float>(i));
    // The streaks get shorter from top to bottom: they start 0.16, 0.13 and 0.10 of the width
    // behind the bus and stop 0.03 behind it.
    list.AddLine({b0.x - w * (0.16f - 0.03f * static_cast<float>(i)), y}, {b0.x - w * 0.03f, y}, Pack(kWhite, 0.9f),
                 std::max(1.0f, h * 0.04f));
  }
  list.AddRectFilled(b0, b1, Pack(bus), bh * 0.22f);
  list.AddRectFilled({b0.x + bw * 0.06f, b0.y + bh * 0.16f}, {b1.x - bw * 0.04f, b0.y + bh * 0.5f},
                     Pack(Lighter(kGlass, 0.2f)), bh * 0.08f);
  for (int i = 1; i < 4; ++i) {
    // The window band covers 0.06 to 0.96 of the bus's length, 0.9 in all, and a quarter of that
    // is 0.225. The three pillars at 0.285, 0.51 and 0.735 therefore split it into four equal
    // panes.
    const float x = b0.x + bw * (0.06f + 0.225f * static_cast<float>(i));
    list.AddLine({x, b0.y + bh * 0.16f}, {x, b0.y + bh * 0.5f}, Pack(bus), std::max(1.0f, bw * 0.03f));
  }
  for (const float x : {0.24f, 0.78f}) {
    const ImVec2 wheel{b0.x + bw * x, b1.y};
    FillCircle(list, wheel, bh * 0.2f, Pack(kInk), 10);
    FillCircle(list, wheel, bh * 0.08f, Pack({0.8f, 0.8f, 0.84f, 1}), 6);
  }
  if (frame.font == nullptr || text == nullptr || *text == 0) return;
  float size = h * 0.46f;
  const float wide = frame.font->CalcTextSizeA(size, 1e9f, 0, text).x;
  if (wide > w * 0.36f) size *= w * 0.36f / wide;
  OutlinedText(list, frame.font, std::max(size, 8.0f), {lo.x + w * 0.22f, lo.y + h * 0.42f}, Pack(bus), Pack(kWhite),
               std::max(1.0f, size * 0.08f), text);
}

}  // namespace

void PaintBillboard(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const float ppu = Ppu(frame, item);
  constexpr float kLegTop = -0.15f;
  // Two legs with a cross brace, then the board on them.
  const ImU32 steel = Pack(kSteel);
  const float leg = std::max(2.0f, 0.22f * ppu);
  ImVec2 feet[2];
  ImVec2 tops[2];
  for (int i = 0; i < 2; ++i) {
    const float u = i == 0 ? -0.55f : 0.55f;
    feet[i] = frame.view.Screen(item.Box(u, -1, 0));
    tops[i] = frame.view.Screen(item.Box(u, kLegTop, 0));
    // Each leg takes both its sides from the foot's x and only its upper end from the projected
    // top, so it stays upright on screen. The board is painted later and hides where the legs end.
    frame.list.AddRectFilled({feet[i].x - leg * 0.5f, tops[i].y}, {feet[i].x + leg * 0.5f, feet[i].y}, steel);
  }
  frame.list.AddLine(feet[0], tops[1], steel, std::max(1.0f, leg * 0.4f));
  frame.list.AddLine(feet[1], tops[0], steel, std::max(1.0f, leg * 0.4f));
  // These are opposite corners, upper left and lower right, as AddRectFilled and Advert need them.
  // The board is a plain screen rectangle between them, so it faces the viewer without slanting.
  const ImVec2 lo = frame.view.Screen(item.Box(-1, 1, 0));
  const ImVec2 hi = frame.view.Screen(item.Box(1, kLegTop, 0));
  const float rim = std::max(2.0f, 0.2f * ppu);
  // The dark ledge goes 1.4 rims below the picture and the frame painted next covers the first
  // whole rim. With a rim of 10 pixels, 4 pixels of ledge stay visible.
  frame.list.AddRectFilled({lo.x - rim, hi.y}, {hi.x + rim, hi.y + rim * 1.4f}, Pack(Shade(kSteel, 0.8f)));
  frame.list.AddRectFilled({lo.x - rim, lo.y - rim}, {hi.x + rim, hi.y + rim}, Pack(look.colour), rim);
  Advert(frame, lo, hi, look.accent, look.label.c_str());
}

// --- pads and the garden --------------------------------------------------------------------

void PaintPad(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const float ppu = Ppu(frame, item);
  // `detail` picks the kind of pad: 1 is a round one, 2 is paving, and other values fall through
  // to the marked-out building site. All of them are drawn at y = 1, the top of the box.
  if (look.detail == 1) {
    const Round pit = RoundIn(item, 0, 0, 1);
    Disc(frame, item, pit, 1, Pack(look.colour), 12);
    Disc(frame, item, pit, 1, Pack(look.accent), 12, 0.7f);
    return;
  }
  Level(frame, item, 1, -1, 1, -1, 1, Pack(look.colour));
  const ImVec2 corners[4] = {frame.view.Screen(item.Box(-1, 1, -1)), frame.view.Screen(item.Box(1, 1, -1)),
                             frame.view.Screen(item.Box(1, 1, 1)), frame.view.Screen(item.Box(-1, 1, 1))};
  frame.list.AddPolyline(corners, 4, Pack(Shade(look.colour, 0.84f)), ImDrawFlags_Closed, std::max(1.0f, 0.08f * ppu));
  const ImU32 ink = Pack(look.accent, 0.85f);
  if (look.detail == 2) {
    // Paving slabs about a unit across.
    const Vector3 extent = item.Extent();
    // The division is cut to a whole number of slabs and the slabs then stretch to fill the pad.
    // An extent of 4 gives 4.44, so 4 slabs with seams at u = -0.5, 0 and 0.5. A tiny pad gets one
    // slab and no seam, and twelve is the limit on a large one.
    const int across = std::clamp(static_cast<int>(extent.x / 0.9f), 1, 12);
    const int deep = std::clamp(static_cast<int>(extent.z / 0.9f), 1, 12);
    const ImU32 seam = Pack(Shade(look.colour, 0.88f));
    for (int i = 1; i < across; ++i) {
      const float u = -1 + 2.0f * static_cast<float>(i) / static_cast<float>(across);
      frame.list.AddLine(frame.view.Screen(item.Box(u, 1, -1)), frame.view.Screen(item.Box(u, 1, 1)), seam, 1);
    }
    for (int i = 1; i < deep; ++i) {
      const float w = -1 + 2.0f * static_cast<float>(i) / static_cast<float>(deep);
      frame.list.AddLine(frame.view.Screen(item.Box(-1, 1, w)), frame.view.Screen(item.Box(1, 1, w)), seam, 1);
    }
    return;
  }
  // The pad for a building to come: a dashed line inside its edge and a cross in the middle.
  const float thickness = std::max(1.5f, 0.14f * ppu);
  ImVec2 inset[4];
  const float edge = 0.82f;
  inset[0] = frame.view.Screen(item.Box(-edge, 1, -edge));
  inset[1] = frame.view.Screen(item.Box(edge, 1, -edge));
  inset[2] = frame.view.Screen(item.Box(edge, 1, edge));
  inset[3] = frame.view.Screen(item.Box(-edge, 1, edge));
  for (int side = 0; side < 4; ++side) {
    const ImVec2 a = inset[side];
    const ImVec2 b = inset[(side + 1) % 4];
    const float length = std::hypot(b.x - a.x, b.y - a.y);
    // Dashes are counted in pixels, so a side that looks shorter gets fewer, but at least two.
    // Each fills the middle half of its slot: a 96-pixel side at thickness 3 has 96 / 12 = 8 slots
    // of 12 pixels, each with a 6-pixel dash and 3 pixels free at either end. The corners
    // therefore stay open.
    const int dashes = std::max(2, static_cast<int>(length / (thickness * 4)));
    for (int i = 0; i < dashes; ++i) {
      const float t0 = (static_cast<float>(i) + 0.25f) / static_cast<float>(dashes);
      const float t1 = (static_cast<float>(i) + 0.75f) / static_cast<float>(dashes);
      frame.list.AddLine({a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0}, {a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1},
                         ink, thickness);
    }
  }
  const ImVec2 centre = frame.view.Screen(item.Box(0, 1, 0));
  const float arm = 0.45f * ppu;
  const float bar = std::max(2.0f, 0.28f * ppu);
  frame.list.AddRectFilled({centre.x - arm, centre.y - bar * 0.5f}, {centre.x + arm, centre.y + bar * 0.5f}, ink, bar * 0.3f);
  frame.list.AddRectFilled({centre.x - bar * 0.5f, centre.y - arm}, {centre.x + bar * 0.5f, centre.y + arm}, ink, bar * 0.3f);
}

void PaintBench(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Colour wood = look.colour;
  // The backrest is farthest from the camera, so it comes first; the seat comes last and covers
  // the legs where they pass behind it.
  Box(frame, item, -0.96f, 0.96f, 0.25f, 1, 0.55f, 0.85f, Lighter(wood, 0.15f), wood);
  for (const float x : {-0.82f, 0.82f}) {
    Box(frame, item, x - 0.07f, x + 0.07f, -1, 0.6f, -0.8f, 0.85f, look.accent, look.accent);
  }
  Box(frame, item, -1, 1, -0.15f, 0.05f, -0.95f, 0.45f, Lighter(wood, 0.15f), Shade(wood, 0.92f));
  // The gaps between the seat's slats.
  const ImU32 gap = Pack(Shade(wood, 0.7f));
  // The seat is 1.4 deep, from -0.95 to 0.45, so these two lines divide it into three nearly equal
  // slats. They lie at 0.052, a hair above the seat's top at 0.05.
  for (const float w : {-0.5f, -0.03f}) {
    frame.list.AddLine(frame.view.Screen(item.Box(-0.98f, 0.052f, w)), frame.view.Screen(item.Box(0.98f, 0.052f, w)), gap,
                       1);
  }
}

void PaintFlowerBed(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const float ppu = Ppu(frame, item);
  Box(frame, item, -1, 1, -1, 1, -1, 1, Lighter(look.colour, 0.15f), Shade(look.colour, 0.9f));
  Level(frame, item, 1.002f, -0.86f, 0.86f, -0.72f, 0.72f, Pack({0.46f, 0.33f, 0.24f, 1}));
  const Colour petals[] = {look.accent, kWhite, {1, 0.85f, 0.3f, 1}, {0.98f, 0.55f, 0.7f, 1}};
  const float r = std::max(1.5f, 0.17f * ppu);
  // Row 0 is the back one, so the front flowers overlap it and not the reverse.
  for (int row = 0; row < 2; ++row) {
    for (int i = 0; i < 6; ++i) {
      // Six flowers 0.288 apart run from -0.72 to 0.72, and the rows are shifted 0.07 in opposite
      // directions so they do not line up. The outermost reach 0.79, still inside the soil's edge
      // at 0.86.
      const float u = -0.72f + 0.288f * static_cast<float>(i) + (row == 0 ? 0.07f : -0.07f);
      const ImVec2 p = frame.view.Screen(item.Box(u, 1, row == 0 ? 0.36f : -0.36f));
      FillCircle(frame.list, {p.x + r * 0.4f, p.y + r * 0.3f}, r * 0.9f, Pack(kLeaf), 6);
      // The front row starts two entries further on in the palette, so flowers with the same index
      // in the two rows differ in colour.
      FillCircle(frame.list, {p.x, p.y - r * 0.5f}, r, Pack(petals[(i + row * 2) % 4]), 8);
      FillCircle(frame.list, {p.x, p.y - r * 0.5f}, r * 0.35f, Pack({0.98f, 0.75f, 0.2f, 1}), 5);
    }
  }
}

void PaintFountain(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const float ppu = Ppu(frame, item);
  const Colour stone = look.colour;
  const Colour water = look.accent;
  const Round basin = RoundIn(item, 0, 0, 1);
  constexpr float kRim = -0.55f;
  CylinderWall(frame, item, basin, -1, kRim, Shade(stone, 0.95f), 16);
  Disc(frame, item, basin, kRim, Pack(Lighter(stone, 0.2f)), 16);
  // The water covers 0.84 of the basin's radius and leaves a ring of stone as the rim. The same
  // two-disc method makes the bowl further down.
  Disc(frame, item, basin, kRim - 0.01f, Pack(water), 16, 0.84f);
  // Ripples spreading from the middle.
  for (int k = 0; k < 2; ++k) {
    // Each ripple lasts 1 / 0.45, about 2.2 seconds, and the two are half a cycle apart. It grows
    // from 0.25 to 0.8 of the basin, inside the water's edge, and its opacity falls to nothing as
    // t nears 1, so the jump back to the start is not seen.
    const float t = std::fmod(frame.realTime * 0.45f + 0.5f * static_cast<float>(k), 1.0f);
    ImVec2 ring[12];
    for (int i = 0; i < 12; ++i) {
      ring[i] = frame.view.Screen(OnRound(item, basin, kTau * static_cast<float>(i) / 12, kRim, 0.25f + 0.55f * t));
    }
    frame.list.AddPolyline(ring, 12, Pack(Lighter(water, 0.6f), 1 - t), ImDrawFlags_Closed, 1);
  }
  const Round column = RoundIn(item, 0, 0, 0.11f);
  CylinderWall(frame, item, column, kRim, 0.1f, stone, 8);
  const Round bowl = RoundIn(item, 0, 0, 0.38f);
  CylinderWall(frame, item, bowl, 0.04f, 0.2f, stone, 12);
  Disc(frame, item, bowl, 0.2f, Pack(Lighter(stone, 0.2f)), 12);
  Disc(frame, item, bowl, 0.2f, Pack(water), 12, 0.8f);
  // The jet, and drops falling from the bowl in arcs.
  const ImVec2 spout = frame.view.Screen(item.Box(0, 0.22f, 0));
  const ImVec2 peak = frame.view.Screen(item.Box(0, 0.95f, 0));
  frame.list.AddLine(spout, peak, Pack(Lighter(water, 0.5f), 0.8f), std::max(1.5f, 0.12f * ppu));
  const ImU32 drop = Pack(Lighter(water, 0.55f), 0.85f);
  for (int i = 0; i < 6; ++i) {
    const float angle = kTau * (static_cast<float>(i) + 0.5f) / 6;
    for (int j = 0; j < 3; ++j) {
      // The three drops of a stream are a third of a cycle apart, and 0.13 per stream keeps the
      // six streams from pulsing together. A drop's flight takes 1 / 0.9, about 1.1 seconds.
      const float s = std::fmod(frame.realTime * 0.9f + static_cast<float>(j) / 3 + 0.13f * static_cast<float>(i), 1.0f);
      // The arc starts at the bowl's rim, 0.2, peaks at 0.25 when s = 0.2, and ends at 0.2 + 0.5 -
      // 1.25 = -0.55, which is kRim. Change the bowl or the rim height and these numbers must
      // follow. The drops land at 0.38 * 1.9 = 0.72 of the basin's radius, on the water.
      const float y = 0.2f + 0.5f * s - 1.25f * s * s;
      const ImVec2 p = frame.view.Screen(OnRound(item, bowl, angle, std::max(y, kRim), 1 + 0.9f * s));
      FillCircle(frame.list, p, std::max(1.0f, 0.07f * ppu), drop, 5);
    }
  }
}

// --- the build burst ------------------------------------------------------------------------

void PaintBuildBurst(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const ActiveDuration* life = item.object->GetComponent<ActiveDuration>();
  // t is the burst's age from 0 to 1 and drives everything below. Without the component it stays
  // at 0.5, a burst frozen halfway. The floor on Lifetime avoids dividing by zero. `item.object`
  // is used unchecked, so it must be set.
  const float t = life == nullptr ? 0.5f : std::clamp(life->timer / std::max(life->Lifetime, 0.01f), 0.0f, 1.0f);
  const Vector3 centre = item.Centre();
  const ImVec2 at = frame.view.Screen(centre);
  const ImVec2 ground = frame.view.Screen({centre.x, 0, centre.z});
  const float reach = look.size.x * 0.5f * std::fabs(item.scale.x) * frame.view.PixelsPerUnit(centre);
  ImDrawList& list = frame.list;
  // Full strength until t = 0.6, then a straight fade to nothing at t = 1; at t = 0.8 it is 0.2 /
  // 0.4 = 0.5.
  const float fade = std::clamp((1 - t) / 0.4f, 0.0f, 1.0f);
  // Dust rolling out along the ground.
  const ImU32 dust = Pack({0.96f, 0.94f, 0.9f, 1}, 0.75f * fade);
  for (int i = 0; i < 8; ++i) {
    const float angle = kTau * static_cast<float>(i) / 8 + 0.3f;
    const float out = reach * (0.45f + 0.6f * t);
    // The vertical offset is cut to 0.45 so the ring of puffs looks like a circle lying on the
    // ground. It widens from 0.45 to 1.05 of `reach`.
    FillCircle(list, {ground.x + std::cos(angle) * out, ground.y + std::sin(angle) * out * 0.45f},
               reach * 0.2f * (0.7f + 0.6f * t), dust, 10);
  }
  // The flash lives for the first quarter only. Its opacity falls from 0.75 to 0 just as the
  // condition ends, so it does not pop out.
  if (t < 0.25f) FillCircle(list, at, reach * (0.35f + t), Pack({1, 1, 0.85f, 1}, (0.25f - t) * 3), 16);
  // Stars thrown up and out, twinkling as they fall back.
  constexpr int kStars = 10;
  for (int i = 0; i < kStars; ++i) {
    const float spread = (static_cast<float>(i) / (kStars - 1) - 0.5f) * 1.8f;
    // i * 7 % 4 goes 0, 3, 2, 1 and repeats, so neighbouring stars get lifts of 1, 1.9, 1.6 and
    // 1.3 without any random numbers, and the pattern is the same in each frame.
    const float lift = 1 + 0.3f * static_cast<float>((i * 7) % 4);
    // The height is lift * t - 0.8 * t * t, which peaks at t = lift / 1.6. A star with lift 1
    // turns at 0.625 and is back down to 0.2 of `reach` at the end, while one with lift 1.9 is
    // still rising when it fades out.
    const ImVec2 p{at.x + spread * reach * t, at.y - reach * (lift * t - 0.8f * t * t)};
    const float r = reach * 0.18f * (1 - 0.4f * t) * (0.75f + 0.25f * std::sin(frame.time * 20 + static_cast<float>(i)));
    const ImU32 colour = Pack(i % 2 == 0 ? look.colour : kWhite, fade);
    // A four-pointed star is not convex, so it is made of two thin diamonds, one upright and one
    // lying, which FillConvex can fill.
    const ImVec2 tall[4] = {{p.x, p.y - r}, {p.x + r * 0.28f, p.y}, {p.x, p.y + r}, {p.x - r * 0.28f, p.y}};
    const ImVec2 wide[4] = {{p.x - r, p.y}, {p.x, p.y - r * 0.28f}, {p.x + r, p.y}, {p.x, p.y + r * 0.28f}};
    FillConvex(list, tall, 4, colour);
    FillConvex(list, wide, 4, colour);
  }
}

}  // namespace omnibus::world
