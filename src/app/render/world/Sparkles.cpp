// Bursts: the coins that jump out of the station as a passenger pays, birds circling the
// landmark, and a turning wheel of dots for anything else that sparkles.

#include "app/render/world/Ink.h"
#include "app/render/world/Shapes.h"
#include "platform/core/GameObject.h"
#include "scenes/Look.h"
#include "simulation/decor/DecorBehaviours.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace omnibus::world {
namespace {

constexpr float kTau = 2 * std::numbers::pi_v<float>;

// `t` is the share of the burst's life, 0 to 1; every coin's place follows from it and the coin's
// index, so nothing is stored between frames.
void Coins(const Frame& frame, const Item& item, float t) {
  const Look& look = *item.look;
  const Vector3 centre = item.Centre();
  const ImVec2 at = frame.view.Screen(centre);
  const float reach = look.size.x * item.scale.x * frame.view.PixelsPerUnit(centre);
  // Fully opaque until t = 0.65, then fading evenly: 0.5 at t = 0.825 and gone at 1.
  const float fade = std::clamp((1 - t) / 0.35f, 0.0f, 1.0f);
  const ImU32 rim = Pack(Shade(look.colour, 0.72f), fade);
  const ImU32 face = Pack(look.colour, fade);
  const ImU32 shine = Pack({1, 1, 0.85f, 1}, fade);
  constexpr int kCoins = 9;
  for (int i = 0; i < kCoins; ++i) {
    const float spread = (static_cast<float>(i) / (kCoins - 1) - 0.5f) * 1.6f;
    // Neighbours get different throws, cycling through 1.1, 1.8 and 1.45. The lowest peaks near t
    // = 0.61 and ends at 0.2 of the reach; the highest is still at its peak when the burst ends.
    const float lift = 1.1f + 0.35f * static_cast<float>((i * 5) % 3);
    // Thrown up and out, falling back a little.
    const ImVec2 p{at.x + spread * reach * t, at.y - reach * (lift * t - 0.9f * t * t)};
    const float r = reach * 0.16f;
    // Narrows the ellipse as if the coin turned about its upright axis; the floor of 0.2 below
    // keeps an edge-on coin visible.
    const float spin = std::fabs(std::cos(t * 9 + static_cast<float>(i)));
    FillEllipse(frame.list, p, r * std::max(spin, 0.2f), r, rim, 10);
    FillEllipse(frame.list, p, r * std::max(spin, 0.2f) * 0.72f, r * 0.72f, face, 10);
    FillCircle(frame.list, {p.x - r * 0.25f * spin, p.y - r * 0.3f}, r * 0.18f, shine, 5);
  }
  // A quick flash where the coins come from.
  if (t < 0.3f) {
    FillCircle(frame.list, at, reach * 0.5f * (0.5f + t), Pack({1, 1, 0.8f, 1}, (0.3f - t) * 2), 14);
  }
}

// Runs on real time, so the birds go on circling while the game is paused. They sit a fifth of a
// turn apart, and one lap takes about 9 seconds.
void Birds(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Vector3 centre = item.Centre();
  const ImVec2 at = frame.view.Screen(centre);
  const float ppu = frame.view.PixelsPerUnit(centre);
  const float radius = look.size.x * 0.5f * ppu;
  const ImU32 ink = Pack(look.colour);
  for (int i = 0; i < 5; ++i) {
    const float angle = frame.realTime * 0.7f + kTau * static_cast<float>(i) / 5;
    const ImVec2 p{at.x + std::cos(angle) * radius, at.y + std::sin(angle) * radius * 0.45f};
    const float wing = 0.4f * ppu;
    // The 1.7 offset per bird keeps the wings from beating in unison; both tips move together
    // while the body stays on the circle.
    const float flap = std::sin(frame.realTime * 9 + static_cast<float>(i) * 1.7f) * wing * 0.5f;
    const ImVec2 points[3] = {{p.x - wing, p.y - flap}, p, {p.x + wing, p.y - flap}};
    frame.list.AddPolyline(points, 3, ink, ImDrawFlags_None, std::max(1.5f, 0.09f * ppu));
  }
}

void Spinner(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Vector3 centre = item.Centre();
  const ImVec2 at = frame.view.Screen(centre);
  const float radius = look.size.x * 0.5f * frame.view.PixelsPerUnit(centre);
  const Vector3 up = item.rotation * Vector3{0, 1, 0};
  // The wheel turns with the object's own rotation, not with a clock. The angle is that of its up
  // axis on the x-y plane, zero when unrotated, which puts the first and strongest dot at the top;
  // the others fade to about 0.34.
  const float turn = std::atan2(up.x, up.y);
  for (int i = 0; i < 8; ++i) {
    const float a = turn + kTau * static_cast<float>(i) / 8;
    FillCircle(frame.list, {at.x + std::sin(a) * radius, at.y - std::cos(a) * radius}, radius * 0.16f,
               Pack(look.colour, 0.25f + 0.75f * static_cast<float>(8 - i) / 8), 8);
  }
}

}  // namespace

// `detail` is tested first, so an ActiveDuration component matters only for values other than 1
// and 2.
void PaintSparkle(const Frame& frame, const Item& item) {
  if (item.look->detail == 1) {
    Birds(frame, item);
    return;
  }
  if (item.look->detail == 2) {
    PaintBuildBurst(frame, item);
    return;
  }
  if (const ActiveDuration* life = item.object->GetComponent<ActiveDuration>()) {
    // The 0.01 floor avoids dividing by a zero lifetime, and the clamp keeps Coins within its
    // range: a timer of 0.5 over a lifetime of 2 gives 0.25.
    Coins(frame, item, std::clamp(life->timer / std::max(life->Lifetime, 0.01f), 0.0f, 1.0f));
    return;
  }
  Spinner(frame, item);
}

}  // namespace omnibus::world
