#pragma once
// The game's glyph set (platform/ui/GameGlyphs.h) in the form the ImGui font atlas takes.

#include "platform/ui/GameGlyphs.h"

#include <imgui.h>

namespace omnibus {

/// The glyph set as Dear ImGui glyph ranges (pairs of first and last code point, ended by 0),
/// limited to U+FFFF, the widest code point the atlas holds. Lives for the whole run.
const ImWchar* GameGlyphRanges();

}  // namespace omnibus
