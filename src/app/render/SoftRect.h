#pragma once
// Rounded rectangles cut into small, compact triangles: a cross of plain rectangles, a fan at
// each corner and a fading rim. Software rasterisers pay for every block a triangle's edges
// cross, so the long slivers of a fan from one corner cost far more than the pixels they cover.

#include <imgui.h>

namespace omnibus {

/// An axis-aligned rectangle in ImGui pixels.
struct PixelRect {
  ImVec2 min;
  ImVec2 max;
};

/// Fills the rectangle from `min` to `max` with corners of `radius` pixels in `colour`, fading to
/// clear over `rim` pixels outside it. Parts of its inner cross that lie wholly inside one of the
/// `hidden` rectangles (known to be covered by opaque paint drawn later) are left out.
/// [Limit: radius >= 0, rim > 0, hiddenCount <= 2]
void FillSoftRect(ImDrawList& list, ImVec2 min, ImVec2 max, float radius, ImU32 colour, float rim,
                  const PixelRect* hidden = nullptr, int hiddenCount = 0);

/// The same rectangle with the usual one-pixel smoothed edge, as ImGui's own filled rectangle.
void FillRoundedRect(ImDrawList& list, ImVec2 min, ImVec2 max, float radius, ImU32 colour);

}  // namespace omnibus
