// The interface's own icons: money, gems, the bottom bar's buttons, the settings and the
// small marks (stars, ticks, discs).

#include "app/render/sprites/Drawings.h"

#include <cmath>

namespace omnibus::sprites {

// Built from the back forwards, each smaller disc leaving a band of the one below. The edge's disc
// ends at 0.025 + 0.475 = 0.5 below the centre, so a larger offset or radius would leave the unit
// box.
void Coin(const Pen& p) {
  p.Disc(0.015f, 0.025f, 0.475f, p.C(0xA8660A));      // the edge seen below the face
  p.Disc(0, 0, 0.48f, p.C(0xE9A21B));
  p.Disc(0, 0, 0.41f, p.C(0xFFC93C));
  p.Ring(0, 0, 0.29f, p.C(0xE29A12), 0.06f);           // embossed ring: a groove ...
  p.Ring(0.012f, 0.016f, 0.29f, p.C(0xFFE79A), 0.025f);  // ... lit on its lower edge
  p.Disc(0, 0, 0.2f, p.C(0xFFD75E));
  p.Arc(0, 0, 0.37f, kPi * 1.05f, kPi * 1.45f, p.C(0xFFFFFF, 0.8f), 0.05f);
  p.Disc(-0.2f, -0.22f, 0.035f, p.C(0xFFFFFF, 0.9f));
}

void Gem(const Pen& p) {
  // The facets share these seven points, so moving one reshapes its neighbours with it and no gap
  // opens between them.
  const ImVec2 tl{-0.22f, -0.32f}, tr{0.22f, -0.32f}, gl{-0.46f, -0.08f}, gr{0.46f, -0.08f};
  const ImVec2 ml{-0.13f, -0.08f}, mr{0.13f, -0.08f}, tip{0, 0.44f};
  p.Poly({gl, tl, ml}, p.C(0x7FE6FF));
  p.Poly({tl, tr, mr, ml}, p.C(0xC8F6FF));
  p.Poly({tr, gr, mr}, p.C(0x4FC3F7));
  p.Poly({gl, ml, tip}, p.C(0x3A9BEA));
  p.Poly({ml, mr, tip}, p.C(0x66D4FF));
  p.Poly({mr, gr, tip}, p.C(0x7B5CE0));
  // Only the five outer corners, in order round the stone; ml and mr lie inside. The draw list
  // takes converted points, hence p.P on each.
  const ImVec2 outline[] = {p.P(tl.x, tl.y), p.P(tr.x, tr.y), p.P(gr.x, gr.y), p.P(tip.x, tip.y), p.P(gl.x, gl.y)};
  p.list.AddPolyline(outline, 5, p.C(0x3A3FA8), ImDrawFlags_Closed, p.L(0.035f));
  // A sparkle on the table.
  p.Line(-0.1f, -0.27f, -0.1f, -0.13f, p.C(0xFFFFFF, 0.95f), 0.025f);
  p.Line(-0.17f, -0.2f, -0.03f, -0.2f, p.C(0xFFFFFF, 0.95f), 0.025f);
}

void Close(const Pen& p) {
  p.Badge(0xB3262E, 0xEF4B4B);
  p.Line(-0.17f, -0.17f, 0.17f, 0.17f, p.C(0xFFFFFF), 0.11f);
  p.Line(0.17f, -0.17f, -0.17f, 0.17f, p.C(0xFFFFFF), 0.11f);
}

// Each tooth gives four points, root, tip, tip, root, at angles either side of its middle. Teeth
// are 0.785 radians apart, so the spread must stay below half of that, 0.39, or neighbouring teeth
// would overlap and the outline cross itself.
void Gear(const Pen& p) {
  constexpr int kTeeth = 8;
  ImVec2 outline[kTeeth * 4];
  for (int k = 0; k < kTeeth; ++k) {
    const float a = k * 2 * kPi / kTeeth;
    const float spread[4] = {-0.27f, -0.16f, 0.16f, 0.27f};
    const float radius[4] = {0.36f, 0.48f, 0.48f, 0.36f};
    for (int i = 0; i < 4; ++i) {
      outline[k * 4 + i] = {std::cos(a + spread[i]) * radius[i], std::sin(a + spread[i]) * radius[i]};
    }
  }
  // The outline is concave between the teeth, so it is not filled as a convex shape; every point
  // can be seen from the centre, which is passed along with it.
  p.StarShaped({0, 0}, outline, kTeeth * 4, p.C(0xDDE6F0));
  p.Ring(0, 0, 0.27f, p.C(0xB7C4D3), 0.06f);
  p.Disc(0, 0, 0.14f, p.C(0x7D8CA3));
  p.Arc(0, 0, 0.33f, kPi * 1.1f, kPi * 1.4f, p.C(0xFFFFFF, 0.8f), 0.04f);
}

void Map(const Pen& p) {
  const unsigned panels[3] = {0xF3E2B0, 0xE3CC8C, 0xF3E2B0};
  for (int i = 0; i < 3; ++i) {
    const float x0 = -0.42f + i * 0.28f, x1 = x0 + 0.28f;
    // The sign alternates so that the panels meet at the folds. The first panel's right edge
    // starts at -0.32 + 0.04 = -0.28, and so does the second's left edge, at -0.32 + 0.04.
    const float up = i % 2 == 0 ? 0.04f : -0.04f;
    p.Poly({{x0, -0.32f - up}, {x1, -0.32f + up}, {x1, 0.36f + up}, {x0, 0.36f - up}}, p.C(panels[i]));
  }
  p.Disc(-0.26f, 0.18f, 0.08f, p.C(0x7CCB6B));   // a park
  p.Box(0.18f, 0.12f, 0.34f, 0.26f, p.C(0x6EC3E8), 0.04f);  // a lake
  // Each dash falls by a third of its length across, the same slope as the step between dashes, so
  // they lie on one straight line. The last ends at (0.12, -0.09), where the pin drawn afterwards
  // covers it.
  for (int i = 0; i < 4; ++i) {  // the route, dashed
    const float x = -0.3f + i * 0.12f;
    p.Line(x, 0.05f - i * 0.04f, x + 0.06f, 0.03f - i * 0.04f, p.C(0xD9534F), 0.035f);
  }
  p.Poly({{0.02f, -0.1f}, {0.22f, -0.1f}, {0.12f, 0.1f}}, p.C(0xE53935));  // the pin
  p.Disc(0.12f, -0.16f, 0.11f, p.C(0xE53935));
  p.Disc(0.12f, -0.16f, 0.045f, p.C(0xFFFFFF));
}

void Quests(const Pen& p) {
  p.Box(-0.3f, -0.36f, 0.3f, 0.38f, p.C(0xF7E7C1), 0.04f);
  // The sheet runs on beneath both rolls, so they must come after it to hide its ends.
  p.Box(-0.38f, -0.46f, 0.38f, -0.32f, p.C(0xD9B46E), 0.07f);  // the rolls
  p.Box(-0.38f, 0.32f, 0.38f, 0.46f, p.C(0xD9B46E), 0.07f);
  for (int i = 0; i < 3; ++i) {
    const float y = -0.2f + i * 0.12f;
    p.Line(-0.18f, y, i == 2 ? 0.02f : 0.18f, y, p.C(0xA1845A), 0.04f);
  }
  // The tick's two strokes share the point (0.07, 0.28); move it in both lines or the tick comes
  // apart.
  p.Line(-0.02f, 0.2f, 0.07f, 0.28f, p.C(0x34B24A), 0.08f);
  p.Line(0.07f, 0.28f, 0.24f, 0.08f, p.C(0x34B24A), 0.08f);
}

void Boost(const Pen& p) {
  // The bolt's corners in order round its outline. It is concave at c and f, so it is filled as
  // two convex pieces that share the edge from c to f. Those pieces are only just convex, so check
  // them again after moving a corner.
  const ImVec2 a{0.10f, -0.46f}, b{-0.30f, 0.08f}, c{-0.02f, 0.08f}, d{-0.10f, 0.45f}, e{0.30f, -0.06f},
      f{0.02f, -0.06f};
  for (int layer = 0; layer < 2; ++layer) {
    const float o = layer == 0 ? 0.035f : 0;  // a darker copy below gives it depth
    const ImU32 col = p.C(layer == 0 ? 0xE8871E : 0xFFD43B);
    // Smoothed fills fade out at their edges, which would leave a faint seam along c to f.
    // Smoothing is therefore off for the two fills, and the line round the outside in the same
    // colour softens the rim instead. The flags belong to the draw list, so they must be put back
    // or whatever is drawn next would have rough edges too.
    const ImDrawListFlags flags = p.list.Flags;
    p.list.Flags &= ~ImDrawListFlags_AntiAliasedFill;
    p.Poly({{a.x + o, a.y + o}, {b.x + o, b.y + o}, {c.x + o, c.y + o}, {f.x + o, f.y + o}}, col);
    p.Poly({{c.x + o, c.y + o}, {d.x + o, d.y + o}, {e.x + o, e.y + o}, {f.x + o, f.y + o}}, col);
    p.list.Flags = flags;
    const ImVec2 outline[] = {p.P(a.x + o, a.y + o), p.P(b.x + o, b.y + o), p.P(c.x + o, c.y + o),
                              p.P(d.x + o, d.y + o), p.P(e.x + o, e.y + o), p.P(f.x + o, f.y + o)};
    p.Outline(outline, 6, col, true);
  }
}

void Clock(const Pen& p) {
  p.Badge(0x2F6FC0, 0xFFFFFF);
  // A mark every 30 degrees. Every third falls on a quarter and starts further in, making it 0.07
  // long instead of 0.04.
  for (int i = 0; i < 12; ++i) {
    const float a = i * kPi / 6;
    const float r0 = i % 3 == 0 ? 0.3f : 0.33f;
    p.Line(std::cos(a) * r0, std::sin(a) * r0, std::cos(a) * 0.37f, std::sin(a) * 0.37f, p.C(0x8899AA), 0.03f,
           false);
  }
  p.Line(0, 0, 0, -0.26f, p.C(0x2D3A4A), 0.06f);
  p.Line(0, 0, 0.18f, 0.06f, p.C(0x2D3A4A), 0.06f);
  // Drawn after the hands to cover the place where they meet.
  p.Disc(0, 0, 0.05f, p.C(0xE53935));
}

void Gift(const Pen& p) {
  // The bow goes first so that the lid, whose top is at -0.2, covers its inner points at -0.18.
  p.Poly({{-0.22f, -0.24f}, {-0.04f, -0.18f}, {-0.26f, -0.42f}}, p.C(0xFFC233));  // the bow
  p.Poly({{0.22f, -0.24f}, {0.04f, -0.18f}, {0.26f, -0.42f}}, p.C(0xFFC233));
  p.Box(-0.36f, -0.04f, 0.36f, 0.44f, p.C(0xE8485F), 0.04f);
  p.Box(-0.43f, -0.2f, 0.43f, -0.02f, p.C(0xFF6B7F), 0.04f);
  p.Box(-0.07f, -0.2f, 0.07f, 0.44f, p.C(0xFFD54A));
  p.Disc(0, -0.2f, 0.07f, p.C(0xF2B01E));
}

void Upgrade(const Pen& p) {
  // The same arrow twice, the darker one shifted down and to the right. Head and stem overlap by
  // 0.04 so that no line shows between them.
  for (int layer = 0; layer < 2; ++layer) {
    const float o = layer == 0 ? 0.035f : 0;
    const ImU32 col = p.C(layer == 0 ? 0x2E8B3A : 0x5BD15B);
    p.Poly({{0 + o, -0.46f + o}, {0.42f + o, 0.02f + o}, {-0.42f + o, 0.02f + o}}, col);
    p.Box(-0.17f + o, -0.02f + o, 0.17f + o, 0.42f + o, col, 0.05f);
  }
  p.Line(-0.2f, -0.04f, -0.02f, -0.28f, p.C(0xFFFFFF, 0.45f), 0.05f);
}

void Music(const Pen& p) {
  const ImU32 col = p.C(0xFFFFFF);
  p.Disc(-0.2f, 0.26f, 0.13f, col);
  p.Disc(0.24f, 0.18f, 0.13f, col);
  p.Line(-0.09f, 0.26f, -0.09f, -0.3f, col, 0.07f, false);
  p.Line(0.35f, 0.18f, 0.35f, -0.38f, col, 0.07f, false);
  // The beam's ends match the outer sides of the stems: -0.09 - 0.035 = -0.125 and 0.35 + 0.035 =
  // 0.385. Both stems end inside the beam, so their flat ends do not show.
  p.Poly({{-0.125f, -0.3f}, {0.385f, -0.42f}, {0.385f, -0.28f}, {-0.125f, -0.16f}}, col);
}

void Sound(const Pen& p) {
  const ImU32 col = p.C(0xFFFFFF);
  p.Box(-0.4f, -0.13f, -0.18f, 0.13f, col, 0.03f);
  p.Poly({{-0.2f, -0.13f}, {0.06f, -0.36f}, {0.06f, 0.36f}, {-0.2f, 0.13f}}, col);
  // Both waves are centred on the cone's mouth and span 45 degrees up and down, so they stay
  // parallel.
  p.Arc(0.06f, 0, 0.18f, -kPi / 4, kPi / 4, col, 0.06f);
  p.Arc(0.06f, 0, 0.32f, -kPi / 4, kPi / 4, col, 0.06f);
}

void Haptic(const Pen& p) {
  const ImU32 col = p.C(0xFFFFFF);
  p.Box(-0.17f, -0.37f, 0.17f, 0.37f, col, 0.07f);
  p.Box(-0.12f, -0.29f, 0.12f, 0.25f, p.C(0x41546B), 0.02f);
  p.Disc(0, 0.31f, 0.025f, p.C(0x41546B));
  // `side` mirrors the zigzag, and each stroke starts where the last one ended. Both the start and
  // the outward step need the factor, or one side would bend towards the phone.
  for (float side : {-1.0f, 1.0f}) {  // the buzz
    const float x = side * 0.27f;
    p.Line(x, -0.2f, x + side * 0.07f, -0.1f, col, 0.04f);
    p.Line(x + side * 0.07f, -0.1f, x, 0, col, 0.04f);
    p.Line(x, 0, x + side * 0.07f, 0.1f, col, 0.04f);
    p.Line(x + side * 0.07f, 0.1f, x, 0.2f, col, 0.04f);
  }
}

void Play(const Pen& p) {
  const ImU32 col = p.C(0xFFFFFF);
  p.Poly({{-0.2f, -0.34f}, {0.36f, 0}, {-0.2f, 0.34f}}, col);
  // The strokes are centred on the triangle's edges, so they also make it 0.04 larger all round.
  p.Line(-0.2f, -0.34f, -0.2f, 0.34f, col, 0.08f);  // soft corners
  p.Line(-0.2f, -0.34f, 0.36f, 0, col, 0.08f);
  p.Line(0.36f, 0, -0.2f, 0.34f, col, 0.08f);
}

// The bus faces right, with its door and headlight at that end. The order matters: the door is
// painted over the stripe, and the wheels come last to cover the body's lower edge.
void BusSide(const Pen& p, const BusPaint& paint, bool passengers) {
  p.Box(-0.47f, -0.27f, 0.47f, 0.2f, p.C(paint.body), 0.09f);
  p.Box(-0.47f, 0.06f, 0.47f, 0.12f, p.C(paint.stripe));
  for (int i = 0; i < 4; ++i) {
    // The fourth window ends at 0.11 + 0.13 = 0.24, short of the door at 0.3. The passengers'
    // colour tables have one entry per window, so more windows need longer tables.
    const float x = -0.4f + i * 0.17f;
    p.Box(x, -0.2f, x + 0.13f, -0.02f, p.C(paint.glass), 0.03f);
    if (passengers) {  // a head and shoulders at each window, each passenger their own colours
      constexpr unsigned kSkins[4] = {0xF6C79E, 0xC98B5E, 0xFFDDBB, 0x8D5A3B};
      constexpr unsigned kShirts[4] = {0xE9532E, 0x3D8BFD, 0x8E5BD8, 0x2BB673};
      p.Box(x + 0.025f, -0.07f, x + 0.105f, -0.02f, p.C(kShirts[i]), 0.025f, ImDrawFlags_RoundCornersTop);
      // The head comes after the shoulders and dips slightly below their top at -0.07, so no glass
      // shows between the two.
      p.Disc(x + 0.065f, -0.11f, 0.042f, p.C(kSkins[i]));
    }
  }
  p.Box(0.3f, -0.2f, 0.42f, 0.14f, p.C(paint.door), 0.03f);
  p.Box(0.43f, 0.0f, 0.47f, 0.06f, p.C(0xFFF3B0));  // a headlight
  for (float x : {-0.25f, 0.22f}) {
    p.Disc(x, 0.21f, 0.11f, p.C(0x2E3440));
    p.Disc(x, 0.21f, 0.045f, p.C(0xC8CED6));
  }
}

void Bus(const Pen& p) { BusSide(p, {0xFFC53A, 0xE9532E, 0x8FD3F4, 0x6FB7DE}, false); }

void Star(const Pen& p) {
  ImVec2 outline[10];
  for (int i = 0; i < 10; ++i) {
    // Starting at -kPi / 2 points the first tip straight up; even points are tips and odd ones the
    // notches between them.
    const float a = -kPi / 2 + i * kPi / 5;
    const float r = i % 2 == 0 ? 0.48f : 0.2f;
    // A five-pointed star reaches further up than down from its centre, 0.48 against about 0.39.
    // The shift of 0.03 evens that out, and the centre given to StarShaped has to carry it as
    // well.
    outline[i] = {std::cos(a) * r, std::sin(a) * r + 0.03f};
  }
  p.StarShaped({0, 0.03f}, outline, 10, p.C(0xFFC93C));
  p.Line(-0.06f, -0.12f, -0.02f, -0.24f, p.C(0xFFFFFF, 0.6f), 0.04f);
}

void Check(const Pen& p) {
  const ImU32 col = p.C(0x34B24A);
  p.Line(-0.3f, 0.02f, -0.09f, 0.23f, col, 0.14f);
  // This stroke begins exactly where the short one ends, and the two must keep that point in
  // common.
  p.Line(-0.09f, 0.23f, 0.32f, -0.22f, col, 0.14f);
}

}  // namespace omnibus::sprites
