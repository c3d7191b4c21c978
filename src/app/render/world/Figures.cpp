// People: small round figures that stand facing the player, bob as they walk, run leaning into
// their stride when hurried, and wave while they wait; the face bubbles over their heads; the
// tutorial's pointing hand.

#include "app/render/Tessellation.h"
#include "app/render/world/Ink.h"
#include "app/render/world/Shapes.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/navigation/NavAgent.h"
#include "scenes/Look.h"
#include "simulation/decor/DecorBehaviours.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace omnibus::world {
namespace {

// Turns world items into flat shapes on the frame's draw list. Each painter projects one anchor
// point, the foot or the centre, and measures everything else as a fraction of a pixel size taken
// there, so a drawing scales as a whole. Later shapes cover earlier ones, which makes the order of
// the draw calls matter. Nothing is stored between calls: movement comes from the frame's clocks
// and the object's components. The painters read item.look without a check, and those for figures
// and faces also need a valid item.object.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Colour kSkins[] = {{0.98f, 0.84f, 0.7f, 1}, {0.9f, 0.7f, 0.52f, 1}, {0.72f, 0.5f, 0.34f, 1},
                             {0.55f, 0.37f, 0.25f, 1}, {0.96f, 0.78f, 0.62f, 1}};
constexpr Colour kHair[] = {{0.24f, 0.17f, 0.12f, 1}, {0.1f, 0.1f, 0.12f, 1}, {0.62f, 0.38f, 0.18f, 1},
                            {0.9f, 0.75f, 0.4f, 1},   {0.45f, 0.3f, 0.2f, 1}, {0.7f, 0.7f, 0.72f, 1}};
constexpr Colour kInk{0.16f, 0.14f, 0.16f, 1};

// A steady number per object, for looks and phases that must not change from frame to frame.
std::uint32_t Seed(const GameObject* object) {
  // The number comes from the object's address, so it holds for as long as the object stays in
  // place but need not repeat in another run. The shift drops low bits that alignment tends to
  // make equal, and the rounds below spread the rest.
  auto x = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(object) >> 4);
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

enum class Pose { Idle, Walk, Run };

// A rounded box; when its rounding is under a pixel the corners cannot be told from square, so it
// is a plain smoothed quad, half the vertices.
void Box(ImDrawList& list, ImVec2 min, ImVec2 max, ImU32 colour, float rounding) {
  // Takes the rounding in pixels, so the same part can switch between the two shapes as its figure
  // grows or shrinks on screen.
  if (rounding >= 1) {
    list.AddRectFilled(min, max, colour, rounding);
    return;
  }
  const ImVec2 corners[4] = {min, {max.x, min.y}, max, {min.x, max.y}};
  FillConvex(list, corners, 4, colour);
}

}  // namespace

// Paints from back to front: legs, body, arms, then head, hair and eyes. One sine value, swing,
// drives feet, arms and bob together, so they keep in step.
void PaintFigure(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  GameObject& object = *item.object;
  const Vector3 foot = item.Box(0, -1, 0);
  const ImVec2 base = frame.view.Screen(foot);
  const float ppu = frame.view.PixelsPerUnit(foot);
  const float h = look.size.y * item.scale.y * ppu * 0.8f;  // pixels
  // Below four pixels nothing is drawn, which also skips the component lookups.
  if (h < 4) return;

  Vector3 velocity;
  if (const NavAgent* agent = object.GetComponent<NavAgent>()) velocity = agent->velocity();
  // Only ground speed counts; vertical velocity does not change the pose.
  const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
  const Pose pose = speed < 0.35f ? Pose::Idle : speed < 4.2f ? Pose::Walk : Pose::Run;
  const std::uint32_t seed = Seed(&object);
  // Gives a phase from 0 to 6.27, almost a full turn in radians, so figures sharing a clock do not
  // move in unison. A seed of 1000 gives 372, hence 3.72.
  const float offset = static_cast<float>(seed % 628) / 100.0f;
  // Facing: across the screen the way it walks; idle ones face the player.
  const float screenDx = frame.view.Screen(foot + velocity).x - base.x;
  // Zero keeps the eyes centred and removes the lean. A walker with no sideways movement on screen
  // counts as facing right.
  const float facing = pose == Pose::Idle ? 0 : (screenDx >= 0 ? 1.0f : -1.0f);

  const float stepsPerSecond = pose == Pose::Run ? 3.6f : 1.9f;
  const float phase = frame.time * 2 * kPi * stepsPerSecond + offset;
  const float swing = std::sin(phase);
  float bob = 0;
  // The absolute value peaks twice per sine cycle, so the body rises once for each foot.
  if (pose == Pose::Walk) bob = std::fabs(swing) * 0.05f * h;
  if (pose == Pose::Run) bob = std::fabs(swing) * 0.1f * h;
  if (pose == Pose::Idle) bob = (0.5f + 0.5f * std::sin(frame.time * 2.2f + offset)) * 0.015f * h;
  const float lean = pose == Pose::Run ? facing * 0.12f * h : pose == Pose::Walk ? facing * 0.03f * h : 0;

  const Colour shirt = look.colour;
  const Colour trousers = Mix(look.accent, {0.25f, 0.3f, 0.45f, 1}, 0.5f);
  const Colour skin = kSkins[seed % std::size(kSkins)];
  // Higher bits of the seed are used here so that hair is not picked from the same low bits as
  // skin.
  const Colour hair = kHair[(seed >> 8) % std::size(kHair)];
  ImDrawList& list = frame.list;
  const auto at = [&](float x, float y) {
    // y in figure heights above the foot; the upper body leans and bobs.
    return ImVec2{base.x + x * h + lean * y, base.y - y * h - bob * std::min(1.0f, y * 3)};
  };

  // Legs, lifted in turn while walking.
  const float stride = pose == Pose::Run ? 0.1f : pose == Pose::Walk ? 0.06f : 0;
  for (int leg = 0; leg < 2; ++leg) {
    const float side = leg == 0 ? -1.0f : 1.0f;
    // Only the side whose sign matches swing gets a positive lift, so at most one foot is off the
    // ground. Running with swing at 1, the right heel rises 0.1 h and moves 0.06 h forward.
    const float lift = std::max(0.0f, side * swing) * stride;
    const ImVec2 hip = at(side * 0.07f, 0.36f);
    // The heel is placed from base rather than through at, so bob and lean move the hip while the
    // standing foot stays planted.
    const ImVec2 heel{base.x + side * 0.075f * h + facing * lift * h * 0.6f, base.y - lift * h};
    list.AddLine(hip, heel, Pack(trousers), 0.11f * h);
    list.AddRectFilled({heel.x - 0.06f * h + facing * 0.02f * h, heel.y - 0.035f * h},
                       {heel.x + 0.06f * h + facing * 0.02f * h, heel.y + 0.02f * h}, Pack(kInk), 0.02f * h);
  }
  // Body.
  const ImVec2 top = at(-0.15f, 0.7f);
  const ImVec2 bottom = at(0.15f, 0.3f);
  list.AddRectFilled({std::min(top.x, bottom.x), top.y}, {std::max(top.x, bottom.x), bottom.y}, Pack(shirt),
                     0.09f * h);
  Box(list, {std::min(top.x, bottom.x) + 0.03f * h, top.y + 0.04f * h},
      {std::min(top.x, bottom.x) + 0.09f * h, bottom.y - 0.08f * h}, Pack(Lighter(shirt, 0.3f)), 0.03f * h);
  // Arms: swinging, pumping, or one (or both) raised in a wave.
  const ImU32 sleeve = Pack(Shade(shirt, 0.88f));
  int idleKind = 0;
  if (pose == Pose::Idle) {
    if (const Animator* animator = object.GetComponent<Animator>()) idleKind = animator->GetInteger("idleNo");
  }
  for (int arm = 0; arm < 2; ++arm) {
    const float side = arm == 0 ? -1.0f : 1.0f;
    const ImVec2 shoulder = at(side * 0.14f, 0.64f);
    ImVec2 hand;
    if (pose == Pose::Idle) {
      // Remainder 0 raises the arm on the right of the screen, 1 the left and 2 both. Without an
      // Animator the kind stays 0, so the figure still waves.
      const bool waving = (idleKind % 3 == 2) || (idleKind % 3 == 0 ? side > 0 : side < 0);
      if (waving) {
        const float wave = std::sin(frame.time * 9 + offset) * 0.45f;
        // Measured from straight up, the angle swings between 0.1 and 1.0 radians outwards, so the
        // hand never crosses over the shoulder towards the head.
        const float angle = side * (0.55f + wave);
        hand = {shoulder.x + std::sin(angle) * 0.26f * h, shoulder.y - std::cos(angle) * 0.26f * h};
      } else {
        hand = {shoulder.x + side * 0.05f * h, shoulder.y + 0.25f * h};
      }
    } else {
      const float reach = pose == Pose::Run ? 0.16f : 0.09f;
      const float s = side * swing * reach;
      // The arms get opposite signs of s, and a hand rises by half its sideways reach. Running at
      // full swing, it hangs 0.17 h below the shoulder instead of 0.25 h.
      hand = {shoulder.x + (s + facing * 0.02f) * h, shoulder.y + (0.25f - std::fabs(s) * 0.5f) * h};
    }
    list.AddLine(shoulder, hand, sleeve, 0.085f * h);
    FillCircle(list, hand, 0.05f * h, Pack(skin), 6);
  }
  // Head, hair and eyes.
  const ImVec2 head = at(0, 0.83f);
  const float r = 0.16f * h;
  FillCircle(list, head, r, Pack(skin), 10);
  // Screen y grows downwards, so angles from pi to two pi trace the upper half. The convex fill
  // closes it with a straight hairline just above the middle of the head.
  list.PathArcTo({head.x, head.y - r * 0.15f}, r * 1.04f, kPi * 1.0f, kPi * 2.0f,
                 std::min(6, ArcSides(r * 1.04f, kPi)));
  list.PathFillConvex(Pack(hair));
  const float eyeX = facing * r * 0.35f;
  const float eye = std::max(1.0f, r * 0.16f);
  for (float side : {-1.0f, 1.0f}) {
    const ImVec2 e{head.x + eyeX + side * r * 0.38f, head.y + r * 0.18f};
    Box(list, {e.x - eye * 0.6f, e.y - eye}, {e.x + eye * 0.6f, e.y + eye}, Pack(kInk), eye * 0.5f);
  }
}

void PaintFace(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Vector3 centre = item.Centre();
  const ImVec2 at = frame.view.Screen(centre);
  float pop = 1;
  float fade = 1;
  if (const ActiveDuration* life = item.object->GetComponent<ActiveDuration>()) {
    // Pops in with a small overshoot, fades in its last moments.
    const float t = std::clamp(life->timer / 0.25f, 0.0f, 1.0f);
    const float c = 2.2f;
    // The curve starts at 0, passes 1 and settles back on it at 0.25 seconds. Halfway, t = 0.5
    // gives 1 - 0.4 + 0.55 = 1.15. Without an ActiveDuration, size and opacity stay at 1.
    pop = 1 + (c + 1) * std::pow(t - 1, 3.0f) + c * std::pow(t - 1, 2.0f);
    fade = std::clamp((life->Lifetime - life->timer) / 0.3f, 0.0f, 1.0f);
  }
  const float r = look.size.x * 0.5f * item.scale.x * frame.view.PixelsPerUnit(centre) * std::max(pop, 0.05f);
  if (r < 2 || fade <= 0) return;
  const bool angry = look.detail == 1;
  ImDrawList& list = frame.list;
  FillCircle(list, at, r * 1.14f, Pack({1, 1, 1, 1}, fade), 16);
  FillCircle(list, at, r, Pack(look.colour, fade), 16);
  FillCircle(list, {at.x - r * 0.35f, at.y - r * 0.4f}, r * 0.22f, Pack(Lighter(look.colour, 0.6f), fade), 8);
  const ImU32 ink = Pack(kInk, fade);
  const float eyeY = at.y - r * 0.12f;
  for (float side : {-1.0f, 1.0f}) {
    FillEllipse(list, {at.x + side * r * 0.33f, eyeY}, r * 0.1f, r * 0.17f, ink, 8);
    if (angry) {
      // The outer end sits higher than the inner one, so the brows slope down towards the nose.
      list.AddLine({at.x + side * r * 0.55f, eyeY - r * 0.38f}, {at.x + side * r * 0.12f, eyeY - r * 0.2f}, ink,
                   std::max(1.5f, r * 0.12f));
    }
  }
  const float thickness = std::max(1.5f, r * 0.13f);
  if (angry) {
    // These angles trace the top of a circle, which reads as a frown; the other branch traces the
    // bottom, a smile. The frown's centre is set lower to keep the arc in the mouth area.
    list.PathArcTo({at.x, at.y + r * 0.62f}, r * 0.38f, kPi * 1.2f, kPi * 1.8f, 8);
  } else {
    list.PathArcTo({at.x, at.y + r * 0.1f}, r * 0.48f, kPi * 0.18f, kPi * 0.82f, 8);
  }
  list.PathStroke(ink, ImDrawFlags_None, thickness);
}

void PaintMarker(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Vector3 centre = item.Centre();
  const float ppu = frame.view.PixelsPerUnit(centre);
  const float s = look.size.y * item.scale.y * ppu;
  const ImVec2 c = frame.view.Screen(centre);
  const float bob = std::sin(frame.realTime * 5) * 0.08f * s;
  // The palm and finger heights are all measured from the tip, so the bob moves the hand as one
  // piece.
  const ImVec2 tip{c.x, c.y + 0.5f * s + bob};
  const ImU32 outline = Pack(kInk);
  const ImU32 glove = Pack(look.colour);
  ImDrawList& list = frame.list;
  const float w = look.size.x * item.scale.x * ppu;
  // Palm above, the pointing finger down to the tip.
  const ImVec2 palmMin{c.x - w * 0.42f, tip.y - s * 0.95f};
  const ImVec2 palmMax{c.x + w * 0.42f, tip.y - s * 0.45f};
  const float edge = std::max(2.0f, s * 0.06f);
  // Both outline pieces go down before any of the glove. Drawn in pairs instead, the finger's
  // outline would cut across the palm.
  list.AddRectFilled({palmMin.x - edge, palmMin.y - edge}, {palmMax.x + edge, palmMax.y + edge}, outline, w * 0.3f);
  list.AddRectFilled({c.x - w * 0.13f - edge, palmMax.y - s * 0.1f}, {c.x + w * 0.13f + edge, tip.y + edge}, outline,
                     w * 0.15f);
  list.AddRectFilled(palmMin, palmMax, glove, w * 0.28f);
  // The finger starts 0.12 s inside the palm, covering the palm's lower outline where they join.
  list.AddRectFilled({c.x - w * 0.13f, palmMax.y - s * 0.12f}, {c.x + w * 0.13f, tip.y}, glove, w * 0.13f);
  list.AddRectFilled({palmMin.x - w * 0.05f, palmMin.y - s * 0.14f}, {palmMax.x + w * 0.05f, palmMin.y + s * 0.06f},
                     Pack({0.3f, 0.6f, 0.95f, 1}), w * 0.08f);
}

}  // namespace omnibus::world
