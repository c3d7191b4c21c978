// The hints a player is shown: the padlock on what a level still keeps closed, and the pointing
// hand that says where to tap.

#include "app/render/sprites/Drawings.h"

namespace omnibus::sprites {

void Padlock(const Pen& p) {
  p.Arc(0.02f, -0.13f, 0.19f, kPi, 2 * kPi, p.C(0x6B7686), 0.09f);
  p.Arc(0, -0.15f, 0.19f, kPi, 2 * kPi, p.C(0xC5CED9), 0.09f);
  for (float x : {-0.19f, 0.19f}) p.Line(x, -0.15f, x, -0.02f, p.C(0xC5CED9), 0.09f, false);
  p.Box(-0.34f, -0.07f, 0.34f, 0.42f, p.C(0xD99A12), 0.09f);
  p.Box(-0.34f, -0.07f, 0.34f, 0.37f, p.C(0xFFC233), 0.09f);
  p.Disc(0, 0.1f, 0.07f, p.C(0x7A4E0A));
  p.Poly({{-0.035f, 0.12f}, {0.035f, 0.12f}, {0.05f, 0.26f}, {-0.05f, 0.26f}}, p.C(0x7A4E0A));
  p.Box(-0.27f, -0.01f, -0.2f, 0.28f, p.C(0xFFFFFF, 0.4f), 0.035f);
}

void Hand(const Pen& p) {
  // The same four shapes twice: a little larger in ink for the outline, then the glove itself.
  for (int layer = 0; layer < 2; ++layer) {
    const float g = layer == 0 ? 0.035f : 0;
    const ImU32 glove = p.C(layer == 0 ? 0x2D3A4A : 0xFFFFFF);
    const ImU32 cuff = p.C(layer == 0 ? 0x2D3A4A : 0x3D8BFD);
    p.Box(-0.11f - g, -0.46f - g, 0.05f + g, 0.0f, glove, 0.08f + g);  // the finger
    p.Line(-0.12f, 0.16f, -0.3f, 0.0f, glove, 0.13f + 2 * g);            // the thumb
    p.Box(-0.17f - g, -0.15f - g, 0.34f + g, 0.36f + g, glove, 0.12f + g);
    p.Box(-0.12f - g, 0.33f - g, 0.29f + g, 0.46f + g, cuff, 0.03f + g);
  }
  // The folded fingers' creases.
  for (float x : {0.12f, 0.23f}) p.Line(x, -0.14f, x, -0.03f, p.C(0xB7C4D3), 0.03f);
}

}  // namespace omnibus::sprites
