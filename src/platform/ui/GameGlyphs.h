#pragma once
// The characters the game can show: every character of its string literals plus printable
// ASCII, for numbers and money texts built at run time. Generated at build time from the
// sources (tools/glyphset): the font atlas carries these glyphs and no others, and the text
// measure measures any other character as the stand-in the atlas draws for it.

#include <span>

namespace omnibus {

/// The glyph set, ascending, without duplicates or control characters.
std::span<const char32_t> GameGlyphs();

}  // namespace omnibus
