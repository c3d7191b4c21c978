#pragma once
// The characters the game can show: every character of its string literals plus printable
// ASCII, for numbers and money texts built at run time. Generated at build time from the
// sources (tools/glyphset), so the font atlas carries these glyphs and no others.

#include <imgui.h>

#include <span>

namespace omnibus {

/// The glyph set, ascending, without duplicates or control characters.
std::span<const char32_t> GameGlyphs();

/// The same set as Dear ImGui glyph ranges (pairs of first and last code point, ended by 0),
/// limited to U+FFFF, the widest code point the atlas holds. Lives for the whole run.
const ImWchar* GameGlyphRanges();

}  // namespace omnibus
