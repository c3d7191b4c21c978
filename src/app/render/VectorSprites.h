#pragma once
// The pictures of the widgets (platform/ui/VectorSprite.h) as vector shapes: the game ships no
// image files.

#include "platform/ui/VectorSprite.h"

#include <imgui.h>

namespace omnibus {

/// Draws `sprite` centred in the box from `min` to `max` (ImGui pixels, y down), as large as fits
/// its own proportions (every sprite but None is square). White `colour` shows the picture's own
/// colours; any other multiplies them (a greyed button tints its icon too), alpha included.
/// None fills the box with `colour`.
void DrawVectorSprite(ImDrawList& list, VectorSprite sprite, ImVec2 min, ImVec2 max, ImU32 colour);

}  // namespace omnibus
