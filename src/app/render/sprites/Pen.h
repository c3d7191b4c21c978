#pragma once
// The pen every picture is drawn with: a unit square mapped onto the picture's box, a handful of
// shapes, and the tint every colour is multiplied by. No shape allocates; each bounds its own
// points on the stack.

#include "app/render/Tessellation.h"

#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace omnibus::sprites {

inline constexpr float kPi = std::numbers::pi_v<float>;

/// Draws in a unit square (-0.5 to 0.5, y down) mapped onto the picture's box, every colour
/// multiplied by the tint. Pictures that fill a box of any shape (cards, bubbles) reach out to
/// (±halfWidth, ±halfHeight) in the same units, one of which is 0.5.
struct Pen {
  ImDrawList& list;
  ImVec2 centre;      ///< Pixels.
  float side;         ///< Pixels in one unit. [Limit: > 0]
  ImVec4 tint;
  float halfWidth = 0.5f;   ///< Units. [Limit: >= 0.5]
  float halfHeight = 0.5f;  ///< Units. [Limit: >= 0.5]

  ImVec2 P(float x, float y) const { return {centre.x + x * side, centre.y + y * side}; }
  float L(float v) const { return v * side; }
  /// 0xRRGGBB with an alpha, tinted.
  ImU32 C(unsigned rgb, float alpha = 1) const {
    const float r = static_cast<float>((rgb >> 16) & 0xFF) / 255.0f;
    const float g = static_cast<float>((rgb >> 8) & 0xFF) / 255.0f;
    const float b = static_cast<float>(rgb & 0xFF) / 255.0f;
    return ImGui::ColorConvertFloat4ToU32({r * tint.x, g * tint.y, b * tint.z, alpha * tint.w});
  }
  /// A square picture of `size` units centred on (x, y) of this one, with the same tint.
  Pen Inset(float x, float y, float size) const { return {list, P(x, y), L(size), tint}; }

  void Disc(float x, float y, float r, ImU32 col) const {
    list.AddCircleFilled(P(x, y), L(r), col, CircleSides(L(r)));
  }
  void Ring(float x, float y, float r, ImU32 col, float width) const {
    list.AddCircle(P(x, y), L(r), col, CircleSides(L(r + width * 0.5f)), L(width));
  }
  void Box(float x0, float y0, float x1, float y1, ImU32 col, float rounding = 0,
           ImDrawFlags corners = ImDrawFlags_None) const {
    list.AddRectFilled(P(x0, y0), P(x1, y1), col, L(rounding), corners);
  }
  void Line(float x0, float y0, float x1, float y1, ImU32 col, float width, bool roundEnds = true) const {
    list.AddLine(P(x0, y0), P(x1, y1), col, L(width));
    if (roundEnds) {
      Disc(x0, y0, width * 0.5f, col);
      Disc(x1, y1, width * 0.5f, col);
    }
  }
  /// A convex polygon. [Limit: up to 16 points; more are left out]
  void Poly(std::initializer_list<ImVec2> unitPoints, ImU32 col) const {
    ImVec2 points[16];
    int n = 0;
    for (ImVec2 u : unitPoints) {
      if (n < 16) points[n++] = P(u.x, u.y);
    }
    list.AddConvexPolyFilled(points, n, col);
  }
  void Arc(float x, float y, float r, float from, float to, ImU32 col, float width) const {
    list.PathArcTo(P(x, y), L(r), from, to, ArcSides(L(r + width * 0.5f), to - from));
    list.PathStroke(col, 0, L(width));
  }
  /// The part of a disc on one side of a chord, from angle `from` to `to` (radians, y down) round
  /// its rim: a hill inside a round badge, a dome.
  void Segment(float x, float y, float r, float from, float to, ImU32 col) const {
    list.PathArcTo(P(x, y), L(r), from, to, ArcSides(L(r), to - from));
    list.PathFillConvex(col);
  }
  /// A shape every edge of which is seen from `centre` (a star, a gear): a fan of triangles about
  /// it drawn without edge smoothing, so the seams between them never show, then a thin smooth
  /// outline. Corners too `sharp` for a joined outline, whose mitres would spike out past the
  /// tips, get each edge smoothed on its own. [Limit: n <= 64]
  void StarShaped(ImVec2 centre, const ImVec2* unitPoints, int n, ImU32 col, bool sharp = false) const {
    n = std::min(n, 64);
    ImVec2 points[64];
    for (int i = 0; i < n; ++i) points[i] = P(unitPoints[i].x, unitPoints[i].y);
    Fan(P(centre.x, centre.y), points, n, col);
    Outline(points, n, col, sharp);
  }
  /// Triangles from `hub` to each edge of the closed outline `points` (pixels), sharing their
  /// vertices, unsmoothed.
  void Fan(ImVec2 hub, const ImVec2* points, int n, ImU32 col) const {
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    list.PrimReserve(n * 3, n + 1);
    const auto first = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
    list.PrimWriteVtx(hub, uv, col);
    for (int i = 0; i < n; ++i) list.PrimWriteVtx(points[i], uv, col);
    for (int i = 0; i < n; ++i) {
      list.PrimWriteIdx(first);
      list.PrimWriteIdx(static_cast<ImDrawIdx>(first + 1 + i));
      list.PrimWriteIdx(static_cast<ImDrawIdx>(first + 1 + (i + 1) % n));
    }
  }
  /// The one-pixel smoothed rim of a shape filled without smoothing (pixels); see StarShaped.
  void Outline(const ImVec2* points, int n, ImU32 col, bool sharp) const {
    if (!sharp) {
      list.AddPolyline(points, n, col, ImDrawFlags_Closed, 1.0f);
      return;
    }
    for (int i = 0; i < n; ++i) list.AddLine(points[i], points[(i + 1) % n], col, 1.0f);
  }
  /// A disc with a darker rim and a soft highlight in its upper left: the base of the round icons.
  void Badge(unsigned rim, unsigned face, float r = 0.5f) const {
    Disc(0, 0, r, C(rim));
    Disc(0, 0, r * 0.86f, C(face));
    Arc(0, 0, r * 0.66f, kPi * 1.08f, kPi * 1.42f, C(0xFFFFFF, 0.55f), r * 0.12f);
  }
  /// A passenger standing with the feet at (x, y), `height` units tall: a rounded body and a head.
  void Figure(float x, float y, float height, unsigned shirt, unsigned skin = 0xF6C79E) const {
    const float h = height;
    Box(x - h * 0.22f, y - h * 0.6f, x + h * 0.22f, y, C(shirt), h * 0.2f, ImDrawFlags_RoundCornersTop);
    Disc(x, y - h * 0.8f, h * 0.19f, C(skin));
  }
  /// A four-pointed sparkle centred on (x, y), `r` units to its tips.
  void Sparkle(float x, float y, float r, ImU32 col) const {
    const float w = r * 0.28f;
    const ImVec2 outline[8] = {{x, y - r}, {x + w, y - w}, {x + r, y}, {x + w, y + w},
                               {x, y + r}, {x - w, y + w}, {x - r, y}, {x - w, y - w}};
    StarShaped({x, y}, outline, 8, col, true);
  }
};

}  // namespace omnibus::sprites
