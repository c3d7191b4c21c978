/*
 * Turns colours into ImGui's packed form and adds flat shapes and text to a draw list. Callers
 * adjust a Colour first with Shade, Mix or Lighter, then Pack it, as the drawing functions take
 * packed colours. Nothing is kept between calls, so what is added later covers what came before.
 */
#include "app/render/world/Ink.h"

#include "app/render/Tessellation.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace omnibus::world {
namespace {

ImU32 Channel(float v) { return static_cast<ImU32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

ImU32 Pack(Colour c, float alpha) {
  return (Channel(c.a * alpha) << IM_COL32_A_SHIFT) | (Channel(c.b) << IM_COL32_B_SHIFT) |
         (Channel(c.g) << IM_COL32_G_SHIFT) | (Channel(c.r) << IM_COL32_R_SHIFT);
}

Colour Shade(Colour c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

Colour Mix(Colour a, Colour b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a};
}

Colour Lighter(Colour c, float t) { return Mix(c, {1, 1, 1, 1}, t); }

float Brightness(Colour c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

void FillConvex(ImDrawList& list, const ImVec2* points, int count, ImU32 colour) {
  // The upper limit matches `flipped` below; a larger polygon is dropped whole, not cut short.
  if (count < 3 || count > 16) return;
  // Sums to twice the signed area. With y growing downwards, (0,0), (10,0), (10,10) gives +100,
  // which is clockwise on screen.
  float area = 0;
  for (int i = 0; i < count; ++i) {
    const ImVec2 a = points[i];
    const ImVec2 b = points[(i + 1) % count];
    area += a.x * b.y - b.x * a.y;
  }
  if (std::fabs(area) < 0.05f) return;
  // ImGui's anti-aliased fill wants clockwise points on screen.
  if (area > 0) {
    list.AddConvexPolyFilled(points, count, colour);
    return;
  }
  ImVec2 flipped[16];
  for (int i = 0; i < count; ++i) flipped[i] = points[count - 1 - i];
  list.AddConvexPolyFilled(flipped, count, colour);
}

void FillCircle(ImDrawList& list, ImVec2 centre, float radius, ImU32 colour, int segments) {
  list.AddCircleFilled(centre, radius, colour, std::min(segments, CircleSides(radius)));
}

void FillEllipse(ImDrawList& list, ImVec2 centre, float radiusX, float radiusY, ImU32 colour, int segments) {
  // At least 3 sides make a polygon and at most 16 fit `points`. Rising angles run clockwise on
  // screen, so no flip is needed.
  segments = std::clamp(std::min(segments, CircleSides(std::max(radiusX, radiusY))), 3, 16);
  ImVec2 points[16];
  for (int i = 0; i < segments; ++i) {
    const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
    points[i] = {centre.x + std::cos(a) * radiusX, centre.y + std::sin(a) * radiusY};
  }
  list.AddConvexPolyFilled(points, segments, colour);
}

void Stroke(ImDrawList& list, ImVec2 from, ImVec2 to, ImU32 colour, float thickness) {
  list.AddLine(from, to, colour, thickness);
  // Thin lines go without round caps, which would hardly show.
  if (thickness >= 3) {
    const int segments = thickness >= 6 ? 8 : 6;
    FillCircle(list, from, thickness * 0.5f, colour, segments);
    FillCircle(list, to, thickness * 0.5f, colour, segments);
  }
}

void OutlinedText(ImDrawList& list, ImFont* font, float size, ImVec2 centre, ImU32 colour, ImU32 outlineColour,
                  float outline, const char* begin, const char* end) {
  if (font == nullptr || size < 1) return;
  const ImVec2 extent = font->CalcTextSizeA(size, 1e9f, 0, begin, end);
  // Whole-pixel positions keep the glyphs sharp.
  const ImVec2 at{std::floor(centre.x - extent.x * 0.5f), std::floor(centre.y - extent.y * 0.5f)};
  if (outline > 0) {
    // Eight shifted copies form the outline; the 0.7 diagonals lie about as far out as the
    // straight steps. The text itself must come last to cover their middle.
    static constexpr float kRing[8][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-0.7f, -0.7f}, {0.7f, -0.7f}, {-0.7f, 0.7f}, {0.7f, 0.7f}};
    for (const auto& step : kRing) {
      list.AddText(font, size, {at.x + step[0] * outline, at.y + step[1] * outline}, outlineColour, begin, end);
    }
  }
  list.AddText(font, size, at, colour, begin, end);
}

}  // namespace omnibus::world
