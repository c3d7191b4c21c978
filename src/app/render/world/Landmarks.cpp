// Each city's landmark as an upright silhouette over a stone plinth: the leaning tower, the
// statue on its hill, the lattice tower, the obelisk, the golden domes, the column temple, the
// clock tower, the red mast and the gate tower.

#include "app/render/world/Ink.h"
#include "app/render/world/Shapes.h"
#include "scenes/CityLooks.h"
#include "scenes/Look.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace omnibus::world {
namespace {

constexpr Colour kGold{1, 0.8f, 0.22f, 1};
constexpr Colour kStone{0.93f, 0.92f, 0.88f, 1};
constexpr Colour kDark{0.25f, 0.26f, 0.32f, 1};
constexpr float kPi = std::numbers::pi_v<float>;

// Drawing in the landmark's own upright frame: x from -1 to 1 across its footprint's width,
// y from 0 at its foot to 1 at its top.
struct Elevation {
  ImDrawList& list;
  ImVec2 foot;
  float halfWidth;  ///< Pixels.
  float height;     ///< Pixels.

  // Flips y, since screen rows grow downwards. With the foot at (100, 300), halfWidth 20 and
  // height 200, At(0.5, 0.25) is (110, 250). Values outside the nominal range are allowed, and
  // several landmarks reach past x = 1.
  ImVec2 At(float x, float y) const { return {foot.x + x * halfWidth, foot.y - y * height}; }
  // Converts lengths in x units. Radii go through here, so a disc stays round although x and y
  // have different scales.
  float Px(float x) const { return x * halfWidth; }

  // A box face-on, with its right share in shade.
  void Block(float x0, float y0, float x1, float y1, Colour colour, float rounding = 0) const {
    // ImGui takes the upper left corner first, hence y1 before y0. Callers pass x0 < x1 and y0 <
    // y1.
    list.AddRectFilled(At(x0, y1), At(x1, y0), Pack(colour), rounding);
    // The shade covers the right 32% and rounds its right corners alone, so the edge between light
    // and shade stays straight.
    list.AddRectFilled(At(x0 + (x1 - x0) * 0.68f, y1), At(x1, y0), Pack(Shade(colour, 0.86f)), rounding,
                       ImDrawFlags_RoundCornersRight);
  }
  // Takes a convex outline in either winding, as FillConvex turns it if needed. Points after the
  // sixteenth are ignored.
  void Poly(std::initializer_list<ImVec2> points, Colour colour) const {
    ImVec2 screen[16];
    int n = 0;
    for (const ImVec2& p : points) {
      if (n < 16) screen[n++] = At(p.x, p.y);
    }
    FillConvex(list, screen, n, Pack(colour));
  }
  void Disc(float x, float y, float radius, Colour colour, int segments = 14) const {
    FillCircle(list, At(x, y), Px(radius), Pack(colour), segments);
  }
  // Unlike the coordinates, `thickness` is in pixels, and is kept to at least one.
  void Line(float x0, float y0, float x1, float y1, Colour colour, float thickness) const {
    list.AddLine(At(x0, y0), At(x1, y1), Pack(colour), std::max(1.0f, thickness));
  }
};

// Stacks seven equal tiers up to 0.88 and puts a narrower top storey with a round cap over them.
// The lean is a sideways shift that grows with y, so the tiers' floors stay level.
void LeaningTower(const Elevation& e, Colour body, Colour) {
  const float lean = 0.07f;  // x per unit of y
  constexpr int kTiers = 7;
  for (int i = 0; i < kTiers; ++i) {
    const float y0 = 0.88f * static_cast<float>(i) / kTiers;
    const float y1 = 0.88f * static_cast<float>(i + 1) / kTiers;
    const float w = i == 0 ? 0.5f : 0.46f;
    // Each edge is shifted by the lean at its own height. One tier's y1 is the next one's y0, so
    // the stack shows no sideways step except where the wider bottom tier ends.
    e.Poly({{-w + lean * y0, y0}, {w + lean * y0, y0}, {w + lean * y1, y1}, {-w + lean * y1, y1}}, body);
    e.Poly({{0.18f + lean * y0, y0}, {w + lean * y0, y0}, {w + lean * y1, y1}, {0.18f + lean * y1, y1}},
           Shade(body, 0.88f));
    // The gallery of arches round each tier.
    for (int a = -2; a <= 2; ++a) {
      // The arches are upright rectangles, so they take one shift, that of the tier's middle.
      const float x = static_cast<float>(a) * 0.17f + lean * (y0 + y1) * 0.5f;
      e.list.AddRectFilled(e.At(x - 0.05f, y0 + (y1 - y0) * 0.75f), e.At(x + 0.05f, y0 + (y1 - y0) * 0.2f),
                           Pack(Shade(body, 0.7f)), e.Px(0.05f), ImDrawFlags_RoundCornersTop);
    }
    e.Line(-w + lean * y1, y1, w + lean * y1, y1, Shade(body, 0.75f), e.height * 0.006f);
  }
  const float top = 0.88f;
  // The upper edge takes the full lean, which matches the centre of the cap below.
  e.Poly({{-0.32f + lean * top, top}, {0.32f + lean * top, top}, {0.3f + lean, 0.97f}, {-0.3f + lean, 0.97f}}, body);
  e.Disc(lean, 0.97f, 0.3f, Shade(body, 0.92f), 12);
}

void HilltopStatue(const Elevation& e, Colour body, Colour) {
  const Colour hill{0.38f, 0.62f, 0.32f, 1};
  // From pi to 2 pi the arc runs over the top on screen, giving a half disc that stands on the
  // ground line. Its radius is in half-widths, so how far it rises towards the pedestal at 0.36
  // depends on the landmark's proportions.
  e.list.PathArcTo(e.At(0, 0), e.Px(1.9f), kPi, 2 * kPi, 18);
  e.list.PathFillConvex(Pack(hill));
  e.list.AddRectFilled(e.At(-0.24f, 0.52f), e.At(0.24f, 0.36f), Pack(kStone), 2);
  const Colour stone = Lighter(body, 0.3f);
  e.Poly({{-0.14f, 0.52f}, {0.14f, 0.52f}, {0.09f, 0.86f}, {-0.09f, 0.86f}}, stone);
  // The bar across the body makes the outstretched arms, 1.24 units from end to end.
  e.Poly({{-0.62f, 0.84f}, {0.62f, 0.84f}, {0.62f, 0.8f}, {-0.62f, 0.8f}}, stone);
  e.Disc(0, 0.9f, 0.075f, stone, 10);
}

void LatticeTower(const Elevation& e, Colour, Colour accent) {
  const Colour iron = Shade(accent, 0.95f);
  constexpr int kSteps = 10;
  // Ten sections need eleven points; the bracing loop below reads `i + 1` up to the last one.
  ImVec2 left[kSteps + 1];
  ImVec2 right[kSteps + 1];
  for (int i = 0; i <= kSteps; ++i) {
    const float y = 0.88f * static_cast<float>(i) / kSteps;
    // The power curve gives the legs their flare: half-width 0.9 at the foot, about 0.23 halfway
    // up and 0.04 at the top.
    const float x = 0.04f + 0.86f * std::pow(1 - y / 0.88f, 2.2f);
    left[i] = e.At(-x, y);
    right[i] = e.At(x, y);
  }
  const float thick = std::max(2.0f, e.height * 0.012f);
  e.list.AddPolyline(left, kSteps + 1, Pack(iron), ImDrawFlags_None, thick);
  e.list.AddPolyline(right, kSteps + 1, Pack(iron), ImDrawFlags_None, thick);
  for (int i = 0; i < kSteps; ++i) {
    // The two diagonals cross in each section; they are thinner and slightly transparent so the
    // outer legs stand out.
    e.list.AddLine(left[i], right[i + 1], Pack(iron, 0.8f), thick * 0.45f);
    e.list.AddLine(right[i], left[i + 1], Pack(iron, 0.8f), thick * 0.45f);
  }
  // The arch between the legs and the two platforms.
  e.list.PathArcTo(e.At(0, 0.02f), e.Px(0.5f), kPi, 2 * kPi, 12);
  // Draws the arc gathered just above and empties the path, so the next path starts afresh.
  e.list.PathStroke(Pack(iron), ImDrawFlags_None, thick);
  e.Block(-0.62f, 0.2f, 0.62f, 0.24f, iron);
  e.Block(-0.3f, 0.48f, 0.3f, 0.51f, iron);
  // The top platform hides the ends of the two legs at 0.88, and the mast rises from it to 1.
  e.Block(-0.1f, 0.86f, 0.1f, 0.92f, iron);
  e.Line(0, 0.92f, 0, 1, iron, thick * 0.6f);
}

// Built from the foot up: base, tapering shaft and gold tip. The shaft and the tip each get a
// darker strip on the right, which must follow the lit shape it covers.
void Obelisk(const Elevation& e, Colour body, Colour) {
  e.list.AddRectFilled(e.At(-0.55f, 0.06f), e.At(0.55f, 0), Pack(Shade(body, 0.9f)), 2);
  e.Poly({{-0.3f, 0.06f}, {0.3f, 0.06f}, {0.2f, 0.9f}, {-0.2f, 0.9f}}, body);
  e.Poly({{0.08f, 0.06f}, {0.3f, 0.06f}, {0.2f, 0.9f}, {0.05f, 0.9f}}, Shade(body, 0.86f));
  e.Poly({{-0.2f, 0.9f}, {0.2f, 0.9f}, {0, 1}}, kGold);
  e.Poly({{0.05f, 0.9f}, {0.2f, 0.9f}, {0, 1}}, Shade(kGold, 0.85f));
}

// A disc with a pointed cap, a glint and a spike. `radius` serves two scales: in x units for the
// disc, and as a share of the height for the vertical offsets. The middle dome of GoldenDomes, at
// 0.68 with radius 0.3, therefore has its point at 1.31 and its spike at 1.49, above the nominal
// top of 1.
void OnionDome(const Elevation& e, float x, float y, float radius, Colour colour) {
  e.Disc(x, y, radius, colour, 14);
  e.Poly({{x - radius * 0.85f, y + radius * 0.45f}, {x + radius * 0.85f, y + radius * 0.45f},
          {x, y + radius * 2.1f}}, colour);
  e.Disc(x - radius * 0.35f, y + radius * 0.3f, radius * 0.22f, Lighter(colour, 0.55f), 8);
  e.Line(x, y + radius * 2.0f, x, y + radius * 2.7f, Shade(kGold, 0.8f), e.Px(0.04f));
}

void GoldenDomes(const Elevation& e, Colour body, Colour accent) {
  // The hall comes first because the arched openings are painted on its face, and the drums that
  // carry the domes stand on its top edge at 0.42.
  e.Block(-1.3f, 0, 1.3f, 0.42f, body, 3);
  for (int i = -3; i <= 3; ++i) {
    const float x = static_cast<float>(i) * 0.34f;
    e.list.AddRectFilled(e.At(x - 0.08f, 0.3f), e.At(x + 0.08f, 0.08f), Pack(Shade(accent, 0.7f)), e.Px(0.08f),
                         ImDrawFlags_RoundCornersTop);
  }
  e.Block(-0.85f, 0.42f, -0.45f, 0.56f, body);
  e.Block(0.45f, 0.42f, 0.85f, 0.56f, body);
  e.Block(-0.3f, 0.42f, 0.3f, 0.62f, body);
  OnionDome(e, -0.65f, 0.6f, 0.2f, accent);
  OnionDome(e, 0.65f, 0.6f, 0.2f, accent);
  OnionDome(e, 0, 0.68f, 0.3f, kGold);
}

void ColumnTemple(const Elevation& e, Colour body, Colour accent) {
  for (int i = 0; i < 3; ++i) {
    // The steps narrow from 1.5 to 1.42 to 1.34 and end at 0.12, where the columns and the wall
    // behind them begin.
    const float w = 1.5f - 0.08f * static_cast<float>(i);
    e.Block(-w, 0.04f * static_cast<float>(i), w, 0.04f * static_cast<float>(i + 1), Shade(body, 0.94f));
  }
  // The dark wall goes in before the columns, so it shows through between them as depth.
  e.list.AddRectFilled(e.At(-1.28f, 0.72f), e.At(1.28f, 0.12f), Pack(Shade(body, 0.72f)));
  for (int i = 0; i < 6; ++i) {
    const float x = -1.15f + 0.46f * static_cast<float>(i);
    e.Block(x - 0.09f, 0.12f, x + 0.09f, 0.72f, body);
    e.Block(x - 0.13f, 0.69f, x + 0.13f, 0.73f, body);
  }
  e.Block(-1.38f, 0.73f, 1.38f, 0.83f, body);
  e.Poly({{-1.42f, 0.83f}, {1.42f, 0.83f}, {0, 1}}, body);
  e.Poly({{-1.1f, 0.85f}, {1.1f, 0.85f}, {0, 0.96f}}, Lighter(accent, 0.35f));
}

// The hands keep the session's time: a quick sweep, so the clock is seen to run.
void ClockHands(const Elevation& e, float realTime) {
  const ImVec2 centre = e.At(0, 0.73f);
  const float radius = std::min(e.Px(0.36f), e.height * 0.06f);
  // The long hand turns once in 60 units of realTime and the short one once in 720. Zero points up
  // and angles grow clockwise: at 15 the long hand points right.
  const float minutes = realTime * 2 * kPi / 60;
  const float hours = minutes / 12;
  e.list.AddLine(centre, {centre.x + std::sin(minutes) * radius * 0.8f, centre.y - std::cos(minutes) * radius * 0.8f},
                 Pack(kDark), std::max(1.0f, radius * 0.1f));
  e.list.AddLine(centre, {centre.x + std::sin(hours) * radius * 0.5f, centre.y - std::cos(hours) * radius * 0.5f},
                 Pack(kDark), std::max(1.5f, radius * 0.14f));
}

void ClockTower(const Elevation& e, Colour body, Colour accent, const Frame& frame) {
  e.Block(-0.42f, 0, 0.42f, 0.66f, body);
  for (int i = 0; i < 4; ++i) {
    const float y = 0.1f + 0.14f * static_cast<float>(i);
    e.list.AddRectFilled(e.At(-0.1f, y + 0.08f), e.At(0.1f, y), Pack(Shade(accent, 0.9f)), e.Px(0.1f),
                         ImDrawFlags_RoundCornersTop);
  }
  e.Block(-0.5f, 0.66f, 0.5f, 0.8f, Lighter(body, 0.1f));
  const ImVec2 centre = e.At(0, 0.73f);
  // The smaller limit wins, so the face fits the clock storey whatever its proportions: 0.06 of
  // the height lies within the 0.07 between the centre and either edge.
  const float radius = std::min(e.Px(0.36f), e.height * 0.06f);
  FillCircle(e.list, centre, radius, Pack({1, 1, 0.96f, 1}), 16);
  e.list.AddCircle(centre, radius, Pack(kGold), 16, std::max(1.5f, radius * 0.12f));
  // The roof that follows stays clear of the face, so the hands may be drawn apart, over it all.
  if (frame.moving()) ClockHands(e, frame.realTime);
  e.Poly({{-0.56f, 0.8f}, {0.56f, 0.8f}, {0, 1}}, accent);
  e.Poly({{0.12f, 0.8f}, {0.56f, 0.8f}, {0, 1}}, Shade(accent, 0.85f));
}

void RedMast(const Elevation& e, Colour, Colour accent) {
  constexpr int kBands = 8;
  for (int i = 0; i < kBands; ++i) {
    const float y0 = 0.84f * static_cast<float>(i) / kBands;
    const float y1 = 0.84f * static_cast<float>(i + 1) / kBands;
    // Both half-widths come from the same straight taper, so neighbouring bands meet exactly. It
    // runs from 0.2 at the foot to about 0.1 at 0.84.
    const float w0 = 0.2f - 0.12f * y0;
    const float w1 = 0.2f - 0.12f * y1;
    e.Poly({{-w0, y0}, {w0, y0}, {w1, y1}, {-w1, y1}}, i % 2 == 0 ? accent : Colour{0.97f, 0.97f, 0.97f, 1});
  }
  e.list.AddRectFilled(e.At(-0.34f, 0.66f), e.At(0.34f, 0.58f), Pack(Shade(accent, 0.9f)), e.Px(0.1f));
  e.Disc(0, 0.56f, 0.14f, {0.97f, 0.97f, 0.97f, 1}, 12);
  e.Line(0, 0.84f, 0, 1, Shade(accent, 0.8f), e.Px(0.04f));
}

// `half` is in x units, `y` and `rise` are shares of the height. The eaves reach 0.12 past `half`
// and the top narrows to 70% of it: GateTower's lower roof goes from 1.22 wide each way to 0.77,
// ending at 0.74, where the upper storey starts.
void TieredRoof(const Elevation& e, float y, float half, float rise, Colour colour) {
  e.Poly({{-half - 0.12f, y + 0.02f}, {half + 0.12f, y + 0.02f}, {half * 0.7f, y + rise}, {-half * 0.7f, y + rise}},
         colour);
  // Upturned eaves.
  e.Poly({{-half - 0.12f, y + 0.02f}, {-half + 0.1f, y + 0.03f}, {-half - 0.2f, y + 0.07f}}, Shade(colour, 0.8f));
  e.Poly({{half - 0.1f, y + 0.03f}, {half + 0.12f, y + 0.02f}, {half + 0.2f, y + 0.07f}}, Shade(colour, 0.8f));
}

void GateTower(const Elevation& e, Colour body, Colour accent) {
  const Colour red{0.78f, 0.24f, 0.2f, 1};
  e.Block(-1.4f, 0, 1.4f, 0.42f, Lighter(body, 0.05f), 2);
  // A rounding of half the opening's width turns its top into an arch.
  e.list.AddRectFilled(e.At(-0.28f, 0.3f), e.At(0.28f, 0), Pack(kDark), e.Px(0.28f), ImDrawFlags_RoundCornersTop);
  e.Block(-1.0f, 0.44f, 1.0f, 0.62f, red);
  for (int i = -3; i <= 3; ++i) {
    e.Block(static_cast<float>(i) * 0.28f - 0.03f, 0.44f, static_cast<float>(i) * 0.28f + 0.03f, 0.62f,
            Shade(red, 0.75f));
  }
  TieredRoof(e, 0.6f, 1.1f, 0.14f, accent);
  e.Block(-0.6f, 0.74f, 0.6f, 0.84f, red);
  TieredRoof(e, 0.83f, 0.7f, 0.15f, accent);
  e.Disc(0, 0.98f, 0.05f, kGold, 8);
}

}  // namespace

// Sets up the upright frame at the item's foot, then draws the plaza and the silhouette chosen by
// the look's detail, or just the parts that move.
void PaintTower(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Vector3 extent = item.Extent();
  const Vector3 foot = item.Box(0, -1, 0);
  const ImVec2 base = frame.view.Screen(foot);
  const float ppu = frame.view.PixelsPerUnit(foot);
  // Drawn taller than the town around it, as landmarks are seen.
  const Elevation e{frame.list, base, extent.x * 0.5f * ppu, extent.y * frame.view.UprightPixelsPerUnit(foot) * 1.5f};
  const auto kind = static_cast<LandmarkKind>(look.detail);
  // In a frame that is not still, the clock's hands are the one thing drawn. A landmark given
  // another moving part needs a branch here as well as its own drawing code.
  if (!frame.still()) {
    if (kind == LandmarkKind::ClockTower) ClockHands(e, frame.realTime);
    return;
  }
  // A round stone plaza under the silhouette.
  const float depthScale = std::fabs(frame.view.Screen(foot + Vector3{0, 0, 1}).y - base.y) / ppu;
  const float rx = extent.x * 0.62f * ppu;
  // The darker ellipse, shifted down by 12% of its vertical radius, shows below the next one as
  // the edge of a slab.
  FillEllipse(frame.list, {base.x, base.y + rx * depthScale * 0.12f}, rx, rx * depthScale, Pack(Shade(kStone, 0.8f)), 16);
  FillEllipse(frame.list, base, rx, rx * depthScale, Pack(kStone), 16);
  FillEllipse(frame.list, base, rx * 0.72f, rx * 0.72f * depthScale, Pack(Shade(kStone, 0.94f)), 16);
  const Colour body = look.colour;
  const Colour accent = look.accent;
  switch (kind) {
    case LandmarkKind::LeaningTower: LeaningTower(e, body, accent); break;
    case LandmarkKind::HilltopStatue: HilltopStatue(e, body, accent); break;
    case LandmarkKind::LatticeTower: LatticeTower(e, body, accent); break;
    case LandmarkKind::Obelisk: Obelisk(e, body, accent); break;
    case LandmarkKind::GoldenDomes: GoldenDomes(e, body, accent); break;
    case LandmarkKind::ColumnTemple: ColumnTemple(e, body, accent); break;
    case LandmarkKind::ClockTower: ClockTower(e, body, accent, frame); break;
    case LandmarkKind::RedMast: RedMast(e, body, accent); break;
    case LandmarkKind::GateTower: GateTower(e, body, accent); break;
    // A detail value with no case of its own still gets a plain block, so the landmark does not
    // vanish.
    default: e.Block(-0.5f, 0, 0.5f, 1, body); break;
  }
}

}  // namespace omnibus::world
