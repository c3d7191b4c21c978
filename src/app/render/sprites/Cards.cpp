// The pictures that fill their widget whatever its shape: the calendar's day cells and the
// speech bubbles. Corners keep their roundness by the shorter side, so a wide bubble and a tall
// cell look made of the same stuff.

#include "app/render/sprites/Drawings.h"

namespace omnibus::sprites {

namespace {

constexpr float kRounding = 0.14f;
/// The darker edge under a card or bubble that lifts it off the panel.
constexpr float kDepth = 0.05f;
/// The tail's share of the shorter side (VectorSprite.h tells the screens).
constexpr float kTail = 0.2f;
/// The bubble's ink line, so it reads on a white panel as on the town.
constexpr float kOutline = 0.03f;

}  // namespace

void DayCell(const Pen& p, DayState state) {
  const float hw = p.halfWidth, hh = p.halfHeight;
  const unsigned edge = state == DayState::Claimed ? 0x6DB35C : state == DayState::Today ? 0xE08A00 : 0x9AA6B8;
  const unsigned face = state == DayState::Claimed ? 0xBDE8A8 : state == DayState::Today ? 0xFFD54A : 0xD3DAE4;
  p.Box(-hw, -hh, hw, hh, p.C(edge), kRounding);
  p.Box(-hw, -hh, hw, hh - kDepth, p.C(face), kRounding);
  p.Box(-hw + 0.07f, -hh + 0.04f, hw - 0.07f, -hh + 0.085f, p.C(0xFFFFFF, 0.4f), 0.022f);
  switch (state) {
    case DayState::Claimed: break;
    case DayState::Today: {
      // A glowing rim and a sparkle or two: this is the one to press.
      const float inset = 0.045f;
      p.list.AddRect(p.P(-hw + inset, -hh + inset), p.P(hw - inset, hh - kDepth - inset), p.C(0xFFFFFF, 0.9f),
                     p.L(kRounding - inset), ImDrawFlags_None, p.L(0.035f));
      p.Sparkle(-hw + 0.15f, -hh + 0.16f, 0.085f, p.C(0xFFFFFF));
      p.Sparkle(hw - 0.14f, hh - 0.2f, 0.065f, p.C(0xFFFFFF));
      break;
    }
    case DayState::Locked: Padlock(p.Inset(hw - 0.17f, -hh + 0.18f, 0.26f)); break;
  }
}

void Bubble(const Pen& p, bool right, bool bottom) {
  const float hw = p.halfWidth, hh = p.halfHeight;
  const float sx = right ? 1.0f : -1.0f, sy = bottom ? 1.0f : -1.0f;
  // Drawn twice: whole in ink for the outline, then a line's width inside it in white. The tail
  // runs from the box's corner to two points on the body's edges, covering the body's corner.
  for (int layer = 0; layer < 2; ++layer) {
    const float g = layer == 0 ? 0 : kOutline;
    const float x0 = -hw + (right ? 0 : kTail) + g, x1 = hw - (right ? kTail : 0) - g;
    const float y0 = -hh + (bottom ? 0 : kTail) + g, y1 = hh - (bottom ? kTail : 0) - g;
    const float cx = right ? x1 : x0, cy = bottom ? y1 : y0;
    const float reach = kTail * 1.5f - g;
    const ImVec2 tip{sx * (hw - g * 2.4f), sy * (hh - g * 2.4f)};
    const ImVec2 a{cx, cy - sy * reach}, b{cx - sx * reach, cy};
    if (layer == 0) {
      p.Box(x0, y0, x1, y1, p.C(0x5A6B85), kRounding);
      p.Poly({tip, a, b}, p.C(0x5A6B85));
    } else {
      p.Box(x0, y0, x1, y1, p.C(0xDDE5EF), kRounding - g);
      p.Box(x0, y0, x1, y1 - kDepth, p.C(0xFFFFFF), kRounding - g);
      p.Poly({tip, a, b}, p.C(0xFFFFFF));
    }
  }
}

void Tail(const Pen& p, bool right, bool bottom) {
  // The base crosses the box a tenth of a side beyond its centre, so it lies inside the card
  // and covers the card's rounded corner. The tip keeps its smoothed rim inside the box.
  const float sx = right ? 1.0f : -1.0f, sy = bottom ? 1.0f : -1.0f;
  constexpr float tip = 0.48f;
  p.Poly({{sx * tip, sy * tip}, {-sx * 0.5f, -sy * 0.1f}, {-sx * 0.1f, -sy * 0.5f}}, p.C(0xFFFFFF));
}

}  // namespace omnibus::sprites
