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
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cfloat>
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

/// Lines sit this many sizes apart.
constexpr float kLineSpacing = 1.12f;
/// The top of a glyph box to its baseline, as a share of the size; lines up runs of mixed sizes.
constexpr float kAscent = 0.8f;
/// Inline icons, as a share of their line's size; they keep a little room either side.
constexpr float kIconSize = 0.92f;
constexpr float kIconAdvance = 1.12f;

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

/// A run placed on the screen.
struct Placed {
  const RichRun* run;
  ImFont* font;
  float size;  ///< Pixels.
  ImVec2 pos;  ///< Top-left, pixels.
  float width;
};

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
  text.linkBoxes.clear();
  if (text.text.empty()) return;
  const RectTransform& rt = *text.gameObject().GetComponent<RectTransform>();
  const UiRect rect = rt.canvasRect();
  const ImVec2 boxMin = target.Min(rect);
  const ImVec2 boxMax = target.Max(rect);
  const Vector2 scales = rt.canvasScale();
  // Pixels per canvas unit of font size, before best fit.
  float unit = target.scale * std::fabs(scales.y);

  std::vector<RichLine> lines;
  if (text.richText) {
    lines = ParseRichText(text.text, text.fontSize, text.bold);
  } else {
    std::size_t start = 0;
    while (true) {
      const std::size_t end = text.text.find('\n', start);
      RichRun run;
      run.text = text.text.substr(start, end == std::string::npos ? std::string::npos : end - start);
      run.size = text.fontSize;
      run.bold = text.bold;
      lines.emplace_back();
      if (!run.text.empty()) lines.back().runs.push_back(std::move(run));
      if (end == std::string::npos) break;
      start = end + 1;
    }
  }

  auto fontOf = [&](const RichRun& run) {
    ImFont* font = fonts_.Face(text.font, run.bold);
    return font != nullptr ? font : ImGui::GetFont();
  };
  // Widths and heights in canvas units of font size (unit 1), so best fit is one division.
  std::vector<float> lineWidths(lines.size(), 0);
  std::vector<float> lineSizes(lines.size(), text.fontSize);
  float widest = 0;
  float total = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float biggest = 0;
    for (const RichRun& run : lines[i].runs) {
      biggest = std::max(biggest, run.size);
      if (run.sprite != VectorSprite::None) {
        lineWidths[i] += run.size * kIconAdvance;
      } else {
        lineWidths[i] += fontOf(run)->CalcTextSizeA(run.size, FLT_MAX, 0, run.text.c_str()).x;
      }
    }
    if (biggest > 0) lineSizes[i] = biggest;
    widest = std::max(widest, lineWidths[i]);
    total += lineSizes[i] * kLineSpacing;
  }
  if (text.bestFit && widest > 0) {
    // The spacing below the last line may hang out of the rectangle.
    const float tallest = total - lineSizes.back() * (kLineSpacing - 1);
    const float room = std::min(rect.width / widest, rect.height / tallest);
    if (room < 1) unit *= room;
  }

  std::vector<Placed> placed;
  const float height = total * unit;
  float y = boxMin.y;
  if (text.verticalAlign == TextVerticalAlign::Middle) y = (boxMin.y + boxMax.y - height) * 0.5f;
  if (text.verticalAlign == TextVerticalAlign::Bottom) y = boxMax.y - height;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const float lineWidth = lineWidths[i] * unit;
    float x = boxMin.x;
    if (text.align == TextAlign::Center) x = (boxMin.x + boxMax.x - lineWidth) * 0.5f;
    if (text.align == TextAlign::Right) x = boxMax.x - lineWidth;
    const float lineSize = lineSizes[i] * unit;
    // A little of the spacing above the glyphs keeps the block centred on its letters.
    const float baseline = y + lineSize * (kLineSpacing - 1) * 0.5f + lineSize * kAscent;
    for (const RichRun& run : lines[i].runs) {
      const float size = run.size * unit;
      ImFont* font = fontOf(run);
      const float width = run.sprite != VectorSprite::None
                              ? size * kIconAdvance
                              : font->CalcTextSizeA(size, FLT_MAX, 0, run.text.c_str()).x;
      placed.push_back({&run, font, size, {x, baseline - size * kAscent}, width});
      x += width;
    }
    y += lineSize * kLineSpacing;
  }

  Colour shown = ShownColour(text);
  shown.a *= groupAlpha;
  const float alpha = shown.a;
  ImDrawList& list = target.list;
  auto drawRuns = [&](ImVec2 offset, const Colour* override, bool icons) {
    for (const Placed& p : placed) {
      const ImVec2 at{p.pos.x + offset.x, p.pos.y + offset.y};
      if (p.run->sprite != VectorSprite::None) {
        if (!icons) continue;
        const float side = p.size * kIconSize;
        const ImVec2 min{at.x + (p.width - side) * 0.5f, at.y + (p.size - side) * 0.5f};
        const Colour tint = override != nullptr ? *override : Colour{1, 1, 1, alpha};
        DrawVectorSprite(list, p.run->sprite, min, {min.x + side, min.y + side}, ToU32(tint));
        continue;
      }
      Colour c = override != nullptr ? *override : (p.run->hasColor ? p.run->color : shown);
      if (override == nullptr && p.run->hasColor) c.a *= alpha;
      list.AddText(p.font, p.size, at, ToU32(c), p.run->text.c_str());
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

  for (const Placed& p : placed) {
    if (p.run->link.empty()) continue;
    const Vector2 a = target.CanvasPoint({p.pos.x, p.pos.y + p.size});
    const Vector2 b = target.CanvasPoint({p.pos.x + p.width, p.pos.y});
    text.linkBoxes.push_back({{a.x, a.y, b.x - a.x, b.y - a.y}, p.run->link});
  }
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
