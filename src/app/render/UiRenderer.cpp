#include "app/render/UiRenderer.h"

#include "app/render/SoftRect.h"
#include "app/render/VectorSprites.h"
#include "app/window/Fonts.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace omnibus {

/// Canvas units to ImGui pixels (origin top-left, y down) for the canvas being drawn.
struct UiRenderer::Target {
  ImDrawList& list;
  float scale;         ///< Pixels per canvas unit.
  float screenHeight;  ///< Pixels.

  ImVec2 Point(Vector2 p) const { return {p.x * scale, screenHeight - p.y * scale}; }
  ImVec2 Min(const UiRect& r) const { return Point({r.x, r.y + r.height}); }
  ImVec2 Max(const UiRect& r) const { return Point({r.x + r.width, r.y}); }
  Vector2 CanvasPoint(ImVec2 p) const { return {p.x / scale, (screenHeight - p.y) / scale}; }
};

namespace {

/// Inline icons, as a share of their line's size; TextLayout.h gives them a little more room.
constexpr float kIconSize = 0.92f;

ImU32 ToU32(Colour c) { return ImGui::ColorConvertFloat4ToU32({c.r, c.g, c.b, c.a}); }

Colour Multiply(Colour a, Colour b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// The graphic's colour as its button shows it: held down, greyed, or as it is.
Colour ShownColour(const Graphic& graphic) {
  GameObject& object = graphic.gameObject();
  const Button* button = object.GetComponent<Button>();
  if (button == nullptr || !button->enabled) return graphic.color;
  const Graphic* target = button->targetGraphic != nullptr ? button->targetGraphic
                                                           : static_cast<Graphic*>(object.GetComponent<Image>());
  if (target != &graphic) return graphic.color;
  if (!button->interactable) return Multiply(graphic.color, button->disabledTint);
  if (button->pressed()) return Multiply(graphic.color, button->pressedTint);
  return graphic.color;
}

/// The soft shadow of a rounded rectangle from `min` to `max` dropped `drop` pixels: a shade as
/// deep as four stacked layers of faint black, fading out over a third of the drop. With `covered`
/// (the rectangle is opaque and drawn over it), the middle it hides is left out.
void RectShadow(ImDrawList& list, ImVec2 min, ImVec2 max, float rounding, float drop, float alpha, bool covered) {
  const float reach = drop * 0.35f;
  const float grow = reach * 0.25f;
  const float depth = 1 - std::pow(1 - 0.1f * alpha, 4.0f);
  // A pixel in from the rectangle's edge, where its smoothed rim lets the shadow through.
  const PixelRect hidden[2] = {{{min.x + 1, min.y + rounding + 1}, {max.x - 1, max.y - rounding - 1}},
                               {{min.x + rounding + 1, min.y + 1}, {max.x - rounding - 1, max.y - 1}}};
  FillSoftRect(list, {min.x - grow, min.y + drop - grow}, {max.x + grow, max.y + drop + grow}, rounding + grow,
               ToU32({0, 0, 0, depth}), reach * 0.9f, covered ? hidden : nullptr, covered ? 2 : 0);
}

/// The item is clipped as `current` is (nullptr: not clipped).
bool SameClip(const UiDrawItem* current, const UiDrawItem& item) {
  if (current == nullptr || !item.masked) return current == nullptr && !item.masked;
  const UiRect& a = current->clip;
  const UiRect& b = item.clip;
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

UiRenderer::UiRenderer(const GameFonts& fonts) : fonts_(fonts) {}

void UiRenderer::Draw(World& world, ImDrawList& list, float /*width*/, float height) {
  world.system<UiSystem>().Canvases(canvases_);
  for (Canvas* canvas : canvases_) {
    const Target target{list, canvas->scaleFactor(), height};
    UiSystem::DrawOrder(*canvas, items_);
    // The mask's clip rectangle pushed on the list: changed only where the masks change, so the
    // rows of one list share one draw command.
    const UiDrawItem* clip = nullptr;
    for (const UiDrawItem& item : items_) {
      GameObject& object = *item.object;
      const RectTransform* rt = object.GetComponent<RectTransform>();
      if (rt == nullptr) continue;
      if (!SameClip(clip, item)) {
        if (clip != nullptr) list.PopClipRect();
        clip = item.masked ? &item : nullptr;
        if (clip != nullptr) list.PushClipRect(target.Min(item.clip), target.Max(item.clip), true);
      }
      // Rows scrolled out of view cost nothing.
      const bool seen = item.alpha > 0 && (!item.masked || rt->canvasRect().Overlaps(item.clip));
      if (const Image* image = object.GetComponent<Image>(); image != nullptr && image->enabled && seen) {
        DrawImage(target, *image, item.alpha);
      }
      if (Text* text = object.GetComponent<Text>()) {
        if (text->enabled && seen) {
          DrawText(target, *text, item.alpha);
        } else {
          text->linkBoxes.clear();
        }
      }
      if (const ParticleBurst* burst = object.GetComponent<ParticleBurst>(); burst != nullptr && item.alpha > 0) {
        DrawParticles(target, *burst, item.alpha);
      }
    }
    if (clip != nullptr) list.PopClipRect();
  }
}

void UiRenderer::DrawImage(const Target& target, const Image& image, float alpha) {
  const UiRect rect = image.gameObject().GetComponent<RectTransform>()->canvasRect();
  ImVec2 min = target.Min(rect);
  ImVec2 max = target.Max(rect);
  Colour colour = ShownColour(image);
  colour.a *= alpha;
  if (colour.a <= 0 || max.x - min.x <= 0 || max.y - min.y <= 0) return;
  const float rounding = std::min(image.cornerRadius * target.scale, std::min(max.x - min.x, max.y - min.y) * 0.5f);
  ImDrawList& list = target.list;

  if (image.shadow > 0) {
    const float drop = image.shadow * target.scale;
    if (image.sprite == VectorSprite::None) {
      // An opaque body hides most of its shadow, and shading hidden pixels costs as much as shading
      // seen ones.
      const bool covered = colour.a >= 1 && !(image.filled && image.fillAmount < 1);
      RectShadow(list, min, max, rounding, drop, colour.a, covered);
    } else {
      DrawVectorSprite(list, image.sprite, {min.x, min.y + drop}, {max.x, max.y + drop}, ToU32({0, 0, 0, 0.125f * colour.a}));
    }
  }

  const bool clipped = image.filled && image.fillAmount < 1;
  if (clipped) {
    const float amount = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (amount <= 0) return;
    list.PushClipRect(min, {min.x + (max.x - min.x) * amount, max.y}, true);
  }
  if (image.sprite == VectorSprite::None) {
    FillRoundedRect(list, min, max, rounding, ToU32(colour));
  } else {
    DrawVectorSprite(list, image.sprite, min, max, ToU32(colour));
  }
  if (image.outlineWidth > 0 && image.outlineColor.a > 0) {
    const float w = image.outlineWidth * target.scale;
    min = {min.x + w * 0.5f, min.y + w * 0.5f};
    max = {max.x - w * 0.5f, max.y - w * 0.5f};
    Colour outline = image.outlineColor;
    outline.a *= alpha;
    list.AddRect(min, max, ToU32(outline), std::max(0.0f, rounding - w * 0.5f), 0, w);
  }
  if (clipped) list.PopClipRect();
}

void UiRenderer::DrawText(const Target& target, Text& text, float groupAlpha) {
  if (text.text.empty()) {
    text.linkBoxes.clear();
    return;
  }
  const RectTransform& rt = *text.gameObject().GetComponent<RectTransform>();
  const UiRect rect = rt.canvasRect();
  // Pixels per unit of the label's own layout.
  const float unit = target.scale * std::fabs(rt.canvasScale().y);
  if (!(unit > 0)) {
    text.linkBoxes.clear();
    return;
  }
  const TextLayout& layout = LayOutText(text, TextBox(rt));
  const ImVec2 corner = target.Min(rect);

  Colour shown = ShownColour(text);
  shown.a *= groupAlpha;
  const float alpha = shown.a;
  ImDrawList& list = target.list;
  auto drawRuns = [&](ImVec2 offset, const Colour* override, bool icons) {
    for (const TextPiece& piece : layout.pieces) {
      const RichRun& run = layout.runs[piece.run];
      const float size = piece.size * unit;
      const ImVec2 at{corner.x + piece.x * unit + offset.x, corner.y + piece.top * unit + offset.y};
      if (run.sprite != VectorSprite::None) {
        if (!icons) continue;
        const float side = size * kIconSize;
        const ImVec2 min{at.x + (piece.width * unit - side) * 0.5f, at.y + (size - side) * 0.5f};
        const Colour tint = override != nullptr ? *override : Colour{1, 1, 1, alpha};
        DrawVectorSprite(list, run.sprite, min, {min.x + side, min.y + side}, ToU32(tint));
        continue;
      }
      Colour c = override != nullptr ? *override : (run.hasColor ? run.color : shown);
      if (override == nullptr && run.hasColor) c.a *= alpha;
      ImFont* font = fonts_.Face(text.font, run.bold);
      const std::string_view drawn = layout.TextOf(piece);
      list.AddText(font != nullptr ? font : ImGui::GetFont(), size, at, ToU32(c), drawn.data(),
                   drawn.data() + drawn.size());
    }
  };
  if (text.shadow > 0) {
    const float drop = text.shadow * unit;
    const Colour shade{0, 0, 0, 0.35f * alpha};
    drawRuns({drop * 0.5f, drop}, &shade, true);
  }
  if (text.outlineWidth > 0) {
    const float w = text.outlineWidth * unit;
    const Colour edge{text.outlineColor.r, text.outlineColor.g, text.outlineColor.b, text.outlineColor.a * alpha};
    constexpr float kDiagonal = 0.7071f;
    const ImVec2 offsets[8] = {{w, 0}, {-w, 0}, {0, w}, {0, -w}, {w * kDiagonal, w * kDiagonal},
                               {-w * kDiagonal, w * kDiagonal}, {w * kDiagonal, -w * kDiagonal},
                               {-w * kDiagonal, -w * kDiagonal}};
    for (ImVec2 offset : offsets) drawRuns(offset, &edge, false);
  }
  drawRuns({0, 0}, nullptr, true);

  // The boxes are rewritten in place, so a label with links drawn every frame allocates nothing.
  std::size_t boxes = 0;
  for (const TextPiece& piece : layout.pieces) {
    const std::string& link = layout.runs[piece.run].link;
    if (link.empty()) continue;
    const ImVec2 min{corner.x + piece.x * unit, corner.y + piece.top * unit};
    const Vector2 a = target.CanvasPoint({min.x, min.y + piece.size * unit});
    const Vector2 b = target.CanvasPoint({min.x + piece.width * unit, min.y});
    if (boxes == text.linkBoxes.size()) text.linkBoxes.emplace_back();
    text.linkBoxes[boxes].rect = {a.x, a.y, b.x - a.x, b.y - a.y};
    text.linkBoxes[boxes].link = link;
    ++boxes;
  }
  text.linkBoxes.resize(boxes);
}

void UiRenderer::DrawParticles(const Target& target, const ParticleBurst& burst, float alpha) {
  for (const UiParticle& particle : burst.particles()) {
    const float life = std::clamp(particle.age / burst.lifetime, 0.0f, 1.0f);
    // Full strength for most of the flight, fading over the last 40 %.
    const float fade = std::min(1.0f, (1 - life) / 0.4f);
    const ImVec2 centre = target.Point(particle.position);
    const float half = burst.size * target.scale * 0.5f;
    Colour colour = burst.color;
    colour.a *= fade * alpha;
    DrawVectorSprite(target.list, burst.sprite, {centre.x - half, centre.y - half},
                     {centre.x + half, centre.y + half}, ToU32(colour));
  }
}

}  // namespace omnibus
