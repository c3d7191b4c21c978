// The nine cities as round badges: the city's sky, its ground, and its landmark standing on it,
// the same landmark its scene shows behind the town.

#include "app/render/sprites/Drawings.h"

#include <cmath>

namespace omnibus::sprites {

namespace {

/// The ground line inside the badge; landmarks stand on it.
constexpr float kGround = 0.2f;
/// The badge's face; landmarks stay inside it.
constexpr float kFace = 0.43f;

// The three colours City() paints before the landmark, written 0xRRGGBB; the landmark's own
// colours stand in its drawing function.
struct CityBadge {
  unsigned rim, sky, ground;
};

// The row number is the city's index, and the switch in City() picks the landmark by the same
// number. Reordering rows here without the cases there would put a landmark under another city's
// sky. A tenth city needs a row, a case and a higher bound in City().
constexpr CityBadge kBadges[9] = {
    {0x3E86C6, 0x9ED6F5, 0x8EC969},  // the leaning tower
    {0x1F8F8A, 0x6FC8EE, 0x3FA9D8},  // the statue, over the bay
    {0x4C5E8C, 0xB0CEEC, 0x96C478},  // the lattice tower
    {0x35508F, 0xA6D2FA, 0x86BE6E},  // the obelisk
    {0x3C70B4, 0xBEDCFA, 0x82BA60},  // the golden domes
    {0x2A6FB8, 0x88C8FA, 0x9CC060},  // the column temple
    {0x5A4A6A, 0xB2C4D8, 0x74AA60},  // the clock tower
    {0xC8404E, 0xC8DEFA, 0x96C882},  // the mast
    {0xB23A2E, 0xCED6E2, 0x96B464},  // the gate tower
};

void LeaningTower(const Pen& p) {
  const float top = -0.3f;
  // The centre line at height y, which every part of the tower takes its x from so that all of
  // them share one lean. At the ground it is -0.07 and at the top, half a unit higher, 0.03.
  auto x = [](float y) { return -0.07f + (kGround - y) * 0.2f; };
  const float w = 0.1f;
  p.Poly({{x(kGround) - w, kGround}, {x(kGround) + w, kGround}, {x(top) + w, top}, {x(top) - w, top}}, p.C(0xFFF6E6));
  p.Poly({{x(kGround) + w * 0.3f, kGround}, {x(kGround) + w, kGround}, {x(top) + w, top}, {x(top) + w * 0.3f, top}},
         p.C(0xE6D8BE));
  // Counting 1 to 5 of 6 leaves out the foot and the top edge, so the lines fall from y = 0.117 up
  // to y = -0.217.
  for (int i = 1; i < 6; ++i) {  // the galleries
    const float y = kGround + (top - kGround) * static_cast<float>(i) / 6;
    p.Line(x(y) - w, y, x(y) + w, y, p.C(0xB9A37E), 0.022f, false);
    for (float a : {-0.5f, 0.0f, 0.5f}) p.Disc(x(y) + a * w, y + 0.035f, 0.012f, p.C(0xC9B28C));
  }
  // The bell chamber is 0.72 of the shaft's width and centred at its own height's x, so it carries
  // the lean on. The half disc over it has the same half width and closes it without a step.
  const float bell = top - 0.07f;
  p.Poly({{x(top) - w * 0.72f, top}, {x(top) + w * 0.72f, top}, {x(bell) + w * 0.72f, bell}, {x(bell) - w * 0.72f, bell}},
         p.C(0xFFF6E6));
  p.Segment(x(bell), bell, w * 0.72f, kPi, 2 * kPi, p.C(0xE6D8BE));
}

void HilltopStatue(const Pen& p) {
  // The angles are chosen so the hill's arc ends on the ground line: 0.55 - 0.5 * sin(0.7754) is
  // 0.2, which is kGround. Moving the centre or the radius means working the angle out again.
  p.Segment(0, 0.55f, 0.5f, kPi + 0.7754f, 2 * kPi - 0.7754f, p.C(0x3E9A4F));
  p.Segment(0.06f, 0.62f, 0.5f, kPi + 0.9f, 2 * kPi - 1.1f, p.C(0x56B35E));
  const unsigned stone = 0xF4F1EA;
  // The plinth reaches down to 0.07 while the hill's crest is at 0.05, so it sinks into the hill
  // and no sky shows between them.
  p.Box(-0.045f, -0.0f, 0.045f, 0.07f, p.C(0xD8D2C4), 0.01f);
  p.Poly({{-0.055f, 0.0f}, {0.055f, 0.0f}, {0.035f, -0.25f}, {-0.035f, -0.25f}}, p.C(stone));
  p.Box(-0.22f, -0.25f, 0.22f, -0.2f, p.C(stone), 0.02f);
  p.Disc(0, -0.29f, 0.04f, p.C(stone));
  // The shade on the robe stops at -0.2, the underside of the arms, so it can be drawn last
  // without darkening them.
  p.Poly({{0.01f, 0.0f}, {0.055f, 0.0f}, {0.035f, -0.2f}, {0.01f, -0.2f}}, p.C(0xD8D2C4));
}

void LatticeTower(const Pen& p) {
  const ImU32 iron = p.C(0x6B5A4E);
  constexpr int kSteps = 7;
  const float top = -0.34f;
  // Half the tower's width at t, from 0 at the feet to 1 at the top: 0.225, then about 0.069
  // halfway, then 0.025. Keep t within 0 to 1, as a fractional power of a negative number is not a
  // number.
  auto half = [](float t) { return 0.025f + 0.2f * std::pow(1 - t, 2.2f); };
  // These points go straight to the draw list, so they are converted with p.P here and the line
  // widths with p.L below. Seven steps need eight points on each leg.
  ImVec2 left[kSteps + 1], right[kSteps + 1];
  for (int i = 0; i <= kSteps; ++i) {
    const float t = static_cast<float>(i) / kSteps;
    const float y = kGround + (top - kGround) * t;
    left[i] = p.P(-half(t), y);
    right[i] = p.P(half(t), y);
  }
  p.list.AddPolyline(left, kSteps + 1, iron, ImDrawFlags_None, p.L(0.035f));
  p.list.AddPolyline(right, kSteps + 1, iron, ImDrawFlags_None, p.L(0.035f));
  // Each brace climbs one step while crossing to the other leg. Starting at 1 leaves the lowest
  // step open for the arch, and i + 1 stays within the arrays.
  for (int i = 1; i < 5; ++i) p.list.AddLine(left[i], right[i + 1], iron, p.L(0.014f));
  for (int i = 1; i < 5; ++i) p.list.AddLine(right[i], left[i + 1], iron, p.L(0.014f));
  p.Arc(0, kGround, 0.1f, kPi, 2 * kPi, iron, 0.03f);
  // The decks take their width from the same curve as the legs, so they overhang by 0.04 on each
  // side wherever they are placed.
  for (float t : {0.28f, 0.58f}) {
    const float y = kGround + (top - kGround) * t;
    p.Box(-half(t) - 0.04f, y - 0.02f, half(t) + 0.04f, y + 0.015f, iron, 0.01f);
  }
  p.Line(0, top, 0, top - 0.06f, iron, 0.02f);
}

void Obelisk(const Pen& p) {
  for (float side : {-1.0f, 1.0f}) {  // trees either side of the mall
    p.Disc(side * 0.27f, kGround - 0.05f, 0.06f, p.C(0x3F8F4A));
    p.Disc(side * 0.19f, kGround - 0.03f, 0.045f, p.C(0x4FA258));
  }
  // The pool lies below the ground line, in front of the obelisk. Its lower corners, at 0.3 across
  // and 0.3 down, are about 0.424 from the centre, only just inside kFace.
  p.Box(-0.3f, kGround + 0.03f, 0.3f, kGround + 0.1f, p.C(0x5BB4E8), 0.035f);  // the pool
  p.Box(-0.1f, kGround - 0.04f, 0.1f, kGround + 0.005f, p.C(0xDADCD6), 0.01f);
  p.Poly({{-0.065f, kGround - 0.04f}, {0.065f, kGround - 0.04f}, {0.042f, -0.27f}, {-0.042f, -0.27f}}, p.C(0xFAFAF6));
  p.Poly({{0.015f, kGround - 0.04f}, {0.065f, kGround - 0.04f}, {0.042f, -0.27f}, {0.01f, -0.27f}}, p.C(0xD9DBD6));
  p.Poly({{-0.042f, -0.27f}, {0.042f, -0.27f}, {0, -0.35f}}, p.C(0xFFC233));
}

// Everything scales with r around the ball's centre (x, y). The point starts half a radius up,
// where the ball is about 0.866 r wide, so its 0.86 r base meets the outline smoothly. The spike
// ends 2.5 r above the centre, which sets how high a dome may sit within the badge.
void OnionDome(const Pen& p, float x, float y, float r, unsigned colour) {
  p.Disc(x, y, r, p.C(colour));
  p.Poly({{x - r * 0.86f, y - r * 0.5f}, {x + r * 0.86f, y - r * 0.5f}, {x, y - r * 2.0f}}, p.C(colour));
  p.Disc(x - r * 0.35f, y - r * 0.3f, r * 0.25f, p.C(0xFFFFFF, 0.6f));
  p.Line(x, y - r * 1.9f, x, y - r * 2.5f, p.C(0xE0A526), r * 0.22f, false);
}

void GoldenDomes(const Pen& p) {
  p.Box(-0.27f, -0.02f, 0.27f, kGround, p.C(0xFAF4E2), 0.01f);
  p.Box(-0.27f, -0.04f, 0.27f, 0.0f, p.C(0x4FB3C8), 0.01f);
  for (int i = -1; i <= 1; ++i) {
    const float x = static_cast<float>(i) * 0.15f;
    // The rounding is half the window's width, which turns its top into a full arch.
    p.Box(x - 0.025f, 0.06f, x + 0.025f, 0.15f, p.C(0x4F6E8E), 0.025f, ImDrawFlags_RoundCornersTop);
  }
  p.Box(-0.085f, -0.15f, 0.085f, -0.02f, p.C(0xFAF4E2));
  for (float x : {-0.19f, 0.19f}) p.Box(x - 0.05f, -0.08f, x + 0.05f, -0.02f, p.C(0xFAF4E2));
  // The domes come after their drums because each ball hangs below its drum's top edge and has to
  // cover it.
  OnionDome(p, -0.19f, -0.1f, 0.055f, 0xFFC233);
  OnionDome(p, 0.19f, -0.1f, 0.055f, 0xFFC233);
  OnionDome(p, 0, -0.19f, 0.085f, 0xFFC233);
}

void ColumnTemple(const Pen& p) {
  // As with the statue's hill, the angles end the arc on the ground line: 0.6 - 0.56 * sin(0.7956)
  // is 0.2. The crest at 0.04 lies under the temple's base, which reaches down to 0.06.
  p.Segment(0, 0.6f, 0.56f, kPi + 0.7956f, 2 * kPi - 0.7956f, p.C(0xC9A97A));  // the rock
  p.Box(-0.3f, 0.0f, 0.3f, 0.06f, p.C(0xEDE3CF), 0.01f);
  // The dark wall goes in first and shows through as the gaps between the columns, which are as
  // wide as the columns themselves, 0.044.
  p.Box(-0.26f, -0.15f, 0.26f, 0.0f, p.C(0xC9BA9C));
  for (int i = 0; i < 6; ++i) {
    const float x = -0.22f + 0.088f * static_cast<float>(i);
    p.Box(x - 0.022f, -0.15f, x + 0.022f, 0.0f, p.C(0xFFF8EA));
  }
  p.Box(-0.28f, -0.2f, 0.28f, -0.14f, p.C(0xFFF8EA), 0.01f);
  p.Poly({{-0.29f, -0.2f}, {0.29f, -0.2f}, {0, -0.3f}}, p.C(0xFFF8EA));
  p.Poly({{-0.2f, -0.215f}, {0.2f, -0.215f}, {0, -0.27f}}, p.C(0xE2D4B6));
}

void ClockTower(const Pen& p) {
  p.Box(-0.08f, -0.14f, 0.08f, kGround, p.C(0xE2C18A));
  p.Box(0.03f, -0.14f, 0.08f, kGround, p.C(0xC9A66E));
  for (float x : {-0.04f, 0.0f}) p.Line(x, -0.08f, x, kGround - 0.02f, p.C(0xB48F58), 0.012f, false);
  // The clock's storey is wider than the shaft and overlaps its top by 0.02, so the two join
  // without a gap.
  p.Box(-0.1f, -0.3f, 0.1f, -0.12f, p.C(0xEBCF98), 0.01f);
  p.Disc(0, -0.21f, 0.07f, p.C(0xFFC233));
  p.Disc(0, -0.21f, 0.055f, p.C(0xFFFFFF));
  p.Line(0, -0.21f, 0, -0.25f, p.C(0x2D3A4A), 0.014f, false);
  p.Line(0, -0.21f, 0.03f, -0.2f, p.C(0x2D3A4A), 0.014f, false);
  p.Poly({{-0.1f, -0.3f}, {0.1f, -0.3f}, {0, -0.42f}}, p.C(0x3F4A5A));
  for (float x : {-0.1f, 0.1f}) p.Poly({{x - 0.02f, -0.3f}, {x + 0.02f, -0.3f}, {x, -0.35f}}, p.C(0x3F4A5A));
}

void RedMast(const Pen& p) {
  constexpr int kBands = 6;
  const float top = -0.28f;
  // Half the mast's width at t, 0.18 at the foot and 0.03 at the top. The same limit of 0 to 1
  // applies as for the lattice tower.
  auto half = [](float t) { return 0.03f + 0.15f * std::pow(1 - t, 1.8f); };
  for (int i = 0; i < kBands; ++i) {
    const float t0 = static_cast<float>(i) / kBands, t1 = static_cast<float>(i + 1) / kBands;
    const float y0 = kGround + (top - kGround) * t0, y1 = kGround + (top - kGround) * t1;
    // One band's upper edge is the next one's lower edge, so the straight pieces follow the curve
    // without gaps. Band 0 at the foot is red and band 5 at the top is white, which sets it off
    // from the red aerial.
    p.Poly({{-half(t0), y0}, {half(t0), y0}, {half(t1), y1}, {-half(t1), y1}}, p.C(i % 2 == 0 ? 0xE8453C : 0xFFFFFF));
  }
  p.Box(-0.085f, -0.06f, 0.085f, -0.01f, p.C(0xC8303A), 0.02f);  // the decks
  p.Box(-0.05f, -0.2f, 0.05f, -0.165f, p.C(0xC8303A), 0.015f);
  p.Line(0, top, 0, -0.4f, p.C(0xE8453C), 0.02f);
  p.Arc(0, kGround, 0.06f, kPi, 2 * kPi, p.C(0x8A2A2A), 0.025f);
}

// `y` is the line of the eaves and `half` the half width before the overhang. With 0.28 and a rise
// of 0.07, the eaves reach 0.33, the upturned tips 0.37, and the ridge is 0.2016 to each side.
void TieredRoof(const Pen& p, float y, float half, float rise, unsigned colour) {
  p.Poly({{-half - 0.05f, y}, {half + 0.05f, y}, {half * 0.72f, y - rise}, {-half * 0.72f, y - rise}}, p.C(colour));
  // Upturned eaves.
  p.Poly({{-half - 0.05f, y}, {-half + 0.03f, y}, {-half - 0.09f, y - 0.04f}}, p.C(colour));
  p.Poly({{half - 0.03f, y}, {half + 0.05f, y}, {half + 0.09f, y - 0.04f}}, p.C(colour));
}

void GateTower(const Pen& p) {
  p.Box(-0.34f, 0.03f, 0.34f, kGround, p.C(0xC8463C), 0.01f);
  p.Box(-0.07f, 0.08f, 0.07f, kGround, p.C(0x5B2A26), 0.07f, ImDrawFlags_RoundCornersTop);
  p.Box(-0.24f, -0.1f, 0.24f, 0.03f, p.C(0xE05A4A));
  for (int i = -3; i <= 3; ++i) {
    const float x = static_cast<float>(i) * 0.07f;
    p.Box(x - 0.012f, -0.1f, x + 0.012f, 0.03f, p.C(0xA8332A));
  }
  // Built from the bottom up, each part covering the edge of the one before: this roof hides the
  // hall's top, the upper storey hides this roof's ridge, and the second roof hides the storey's
  // top.
  TieredRoof(p, -0.09f, 0.28f, 0.07f, 0xF2B632);
  p.Box(-0.15f, -0.21f, 0.15f, -0.15f, p.C(0xE05A4A));
  TieredRoof(p, -0.2f, 0.18f, 0.08f, 0xF2B632);
  p.Disc(0, -0.3f, 0.022f, p.C(0xE0A526));
}

}  // namespace

// An index outside 0 to 8 draws nothing; the test has to come before kBadges is read.
void City(const Pen& p, int index) {
  if (index < 0 || index > 8) return;
  const CityBadge& badge = kBadges[index];
  p.Disc(0, 0, 0.48f, p.C(badge.rim));
  p.Disc(0, 0, kFace, p.C(badge.sky));
  // The angle at which the face's rim crosses the ground line, about 0.484 radians. Running from
  // it to kPi minus it, through the bottom since y grows downwards, fills just the part of the
  // face below kGround.
  const float chord = std::asin(kGround / kFace);
  p.Segment(0, 0, kFace, chord, kPi - chord, p.C(badge.ground));
  // The gloss runs along the middle of the rim, halfway between the face's 0.43 and the rim's
  // 0.48, on the upper left.
  p.Arc(0, 0, 0.455f, kPi * 1.08f, kPi * 1.42f, p.C(0xFFFFFF, 0.45f), 0.02f);
  switch (index) {
    case 0: LeaningTower(p); break;
    case 1: HilltopStatue(p); break;
    case 2: LatticeTower(p); break;
    case 3: Obelisk(p); break;
    case 4: GoldenDomes(p); break;
    case 5: ColumnTemple(p); break;
    case 6: ClockTower(p); break;
    case 7: RedMast(p); break;
    case 8: GateTower(p); break;
  }
}

}  // namespace omnibus::sprites
