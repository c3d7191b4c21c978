#pragma once
// Colours and flat primitives shared by the shape painters: shading, filled polygons in either
// winding, ellipses, and outlined text.

#include "platform/core/Colour.h"

#include <imgui.h>

namespace omnibus::world {

/// `c` packed for ImGui with its alpha times `alpha`; channels clamped to 0...1.
ImU32 Pack(Colour c, float alpha = 1);
/// `c` with its channels times `k` (alpha kept).
Colour Shade(Colour c, float k);
/// a + (b - a) * t per channel, alpha of a.
Colour Mix(Colour a, Colour b, float t);
/// Towards white by t.
Colour Lighter(Colour c, float t);
/// Relative brightness, 0 (black) to 1 (white).
float Brightness(Colour c);

/// A convex polygon of at most 16 points in either winding.
void FillConvex(ImDrawList& list, const ImVec2* points, int count, ImU32 colour);
/// A disc of `radius` pixels with at most `segments` sides, fewer when it is small on screen.
void FillCircle(ImDrawList& list, ImVec2 centre, float radius, ImU32 colour, int segments);
/// An axis-aligned ellipse with at most `segments` sides, fewer when it is small on screen.
void FillEllipse(ImDrawList& list, ImVec2 centre, float radiusX, float radiusY, ImU32 colour, int segments);
/// A line of thick round-capped strokes, for arms, legs and poles.
void Stroke(ImDrawList& list, ImVec2 from, ImVec2 to, ImU32 colour, float thickness);
/// Text centred on `centre` at `size` pixels, with a dark (or light) outline of `outline` pixels.
void OutlinedText(ImDrawList& list, ImFont* font, float size, ImVec2 centre, ImU32 colour, ImU32 outlineColour,
                  float outline, const char* begin, const char* end = nullptr);

}  // namespace omnibus::world
