#pragma once
// The pictures of the widgets (platform/ui/VectorSprite.h) as vector shapes: the game ships no
// image files.

#include "platform/ui/VectorSprite.h"

#include <imgui.h>

namespace omnibus {

/// Draws `sprite` centred in the box from `min` to `max` (ImGui pixels, y down), as large as fits
/// its own proportions: square, but for the day cells and speech bubbles, which fill the box.
/// White `colour` shows the picture's own colours; any other multiplies them (a greyed button
/// tints its icon too), alpha included. None fills the box with `colour`. Nothing is drawn
/// outside the box but a pixel of edge smoothing.
void DrawVectorSprite(ImDrawList& list, VectorSprite sprite, ImVec2 min, ImVec2 max, ImU32 colour);

/// The picture fills its whole box (a day cell, a speech bubble) rather than its middle square.
bool VectorSpriteFillsBox(VectorSprite sprite);

/// The picture's name as the code spells it ("GasTank"), for sheets and messages; "?" for a
/// value out of range.
const char* VectorSpriteName(VectorSprite sprite);

}  // namespace omnibus
