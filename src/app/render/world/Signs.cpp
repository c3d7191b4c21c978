// Boards with text: the station's name over its roof, the bus-stop sign on its pole, the seat
// counter floating over each bus (live text), the station clock; text with an outline so it
// reads over anything behind it.

#include "app/render/world/Ink.h"
#include "app/render/world/Shapes.h"
#include "platform/core/GameObject.h"
#include "scenes/Look.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace omnibus::world {
namespace {

constexpr Colour kInk{0.14f, 0.14f, 0.18f, 1};
constexpr Colour kPole{0.42f, 0.44f, 0.5f, 1};
constexpr Colour kGold{1, 0.78f, 0.18f, 1};

// Null comes back in two cases that PaintSign tells apart by `parentObject`: without a parent it
// is left untouched, so the caller must set it to null first; with a parent that has no Look it is
// still filled in.
const Look* ParentLook(const Item& item, const GameObject** parentObject) {
  const Transform* parent = item.object->transform().parent();
  if (parent == nullptr) return nullptr;
  *parentObject = &parent->gameObject();
  return parent->gameObject().GetComponent<Look>();
}

// Painted back to front: a shadow slipped down by 0.12 of the radius, the gold rim, the dial in
// the Look's colour, the marks, and last the hub.
void Clock(const Frame& frame, const Item& item, ImVec2 centre, float radius) {
  ImDrawList& list = frame.list;
  FillCircle(list, {centre.x, centre.y + radius * 0.12f}, radius * 1.12f, Pack({0, 0, 0, 1}, 0.18f), 16);
  FillCircle(list, centre, radius * 1.12f, Pack(Shade(kGold, 0.9f)), 16);
  FillCircle(list, centre, radius, Pack(item.look->colour), 16);
  // Angle 0 points up, because sine drives x and minus cosine drives y on a screen whose y grows
  // downwards: i = 3 gives a quarter turn and lands at three o'clock. Every third mark starts
  // nearer the centre and is thicker.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * std::numbers::pi_v<float> / 6;
    const float inner = i % 3 == 0 ? 0.7f : 0.82f;
    list.AddLine({centre.x + std::sin(a) * radius * inner, centre.y - std::cos(a) * radius * inner},
                 {centre.x + std::sin(a) * radius * 0.92f, centre.y - std::cos(a) * radius * 0.92f}, Pack(kInk),
                 std::max(1.0f, radius * (i % 3 == 0 ? 0.1f : 0.05f)));
  }
  FillCircle(list, centre, std::max(1.5f, radius * 0.1f), Pack(kInk), 6);
}

}  // namespace

void PaintSign(const Frame& frame, const Item& item) {
  const Look& look = *item.look;
  const Vector3 centre = item.Centre();
  const ImVec2 at = frame.view.Screen(centre);
  const float ppu = frame.view.PixelsPerUnit(centre);
  const float w = look.size.x * std::fabs(item.scale.x) * ppu;
  const float h = look.size.y * std::fabs(item.scale.y) * ppu;
  if (w < 2 || h < 2) return;
  ImDrawList& list = frame.list;
  // The clock returns before the parent is looked up, so it gets neither a pole nor posts, and no
  // text.
  if (look.detail == 1) {
    Clock(frame, item, at, std::min(w, h) * 0.5f);
    return;
  }

  const GameObject* parent = nullptr;
  const Look* under = ParentLook(item, &parent);
  const bool golden = parent != nullptr && parent->name == "GoldenBus";
  // Judged on the Look's own size, before scale; a round board then takes its radius from the
  // width alone.
  const bool round = std::fabs(look.size.x - look.size.y) < 0.01f;
  const ImU32 pole = Pack(kPole);
  const float poleWidth = std::max(2.0f, 0.16f * ppu);
  if (parent == nullptr) {
    // A sign of its own stands on a pole from the ground.
    const ImVec2 ground = frame.view.Screen(item.position);
    list.AddRectFilled({ground.x - poleWidth * 0.5f, at.y}, {ground.x + poleWidth * 0.5f, ground.y}, pole);
    FillEllipse(list, ground, poleWidth * 1.6f, poleWidth * 0.7f, pole, 8);
  } else if (under != nullptr && under->shape == LookShape::Block) {
    // On a roof: two short posts down to it.
    const Vector3 roof{centre.x, parent->transform().position().y + under->offset.y + under->size.y * 0.5f, centre.z};
    const ImVec2 foot = frame.view.Screen(roof);
    // The posts start at the board's centre height and are drawn before it, so the board covers
    // their upper ends. A parent whose Look is not a Block gets no support, which leaves the sign
    // floating.
    for (float side : {-0.32f, 0.32f}) {
      list.AddRectFilled({at.x + side * w - poleWidth * 0.5f, at.y}, {at.x + side * w + poleWidth * 0.5f, foot.y},
                         pole);
    }
  }

  const Colour board = look.colour;
  const float edge = std::max(1.5f, std::min(w, h) * 0.08f);
  // The rim stays at least 0.9 opaque, so a see-through board still has a clear outline.
  const ImU32 rim = Pack(golden ? kGold : Shade(board, 0.68f), std::max(board.a, 0.9f));
  if (round) {
    FillCircle(list, at, w * 0.5f + edge, rim, 16);
    FillCircle(list, at, w * 0.5f, Pack(board), 16);
  } else {
    const float rounding = std::min(w, h) * 0.3f;
    // The rim's rectangle moved down by 0.6 of an edge: the top goes from -1 to -0.4 edges and the
    // bottom from 1 to 1.6, so the shadow shows only below.
    list.AddRectFilled({at.x - w * 0.5f - edge, at.y - h * 0.5f - edge + edge * 0.6f},
                       {at.x + w * 0.5f + edge, at.y + h * 0.5f + edge * 1.6f}, Pack({0, 0, 0, 1}, 0.16f),
                       rounding + edge);
    list.AddRectFilled({at.x - w * 0.5f - edge, at.y - h * 0.5f - edge}, {at.x + w * 0.5f + edge, at.y + h * 0.5f + edge},
                       rim, rounding + edge);
    list.AddRectFilled({at.x - w * 0.5f, at.y - h * 0.5f}, {at.x + w * 0.5f, at.y + h * 0.5f}, Pack(board), rounding);
  }

  // A live label wins even while it is empty, and the board then stays blank instead of falling
  // back to the fixed label.
  const std::string& text = look.liveLabel != nullptr ? *look.liveLabel : look.label;
  if (text.empty() || frame.font == nullptr) return;
  // The accent is the lettering, unless it would not stand out from the board.
  Colour letters = look.accent;
  // With a board of brightness 0.6 and an accent of 0.8 the gap is 0.2, so the letters turn to
  // dark ink; a board of 0.4 with the same gap gets white ones.
  if (std::fabs(Brightness(letters) - Brightness(board)) < 0.3f) {
    letters = Brightness(board) > 0.55f ? kInk : Colour{1, 1, 1, 1};
  }
  float size = h * (round ? 0.42f : 0.66f);
  const ImVec2 extent = frame.font->CalcTextSizeA(size, 1e9f, 0, text.c_str());
  const float room = w * (round ? 0.78f : 0.9f);
  // Text width grows in step with font size, so one scaling is enough: at size 26.4, text 120 wide
  // in a room of 90 drops to 19.8. The floor of 9 comes afterwards, so readable letters win over a
  // tight fit.
  if (extent.x > room) size *= room / extent.x;
  size = std::max(size, 9.0f);
  const ImU32 outline = Brightness(letters) > 0.5f ? Pack(Shade(board, 0.45f)) : Pack({1, 1, 1, 1}, 0.85f);
  OutlinedText(list, frame.font, size, at, Pack(letters), outline, std::max(1.0f, size * 0.07f), text.c_str());
}

}  // namespace omnibus::world
