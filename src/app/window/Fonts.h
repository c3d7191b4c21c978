#pragma once
// The game's two type faces in the ImGui font atlas: a rounded sans for Latin text and a
// Chinese face, each regular and bold, built as platform/ui/FontFaces.h describes. Every face
// also carries the other's glyphs, so a label drawn with either shows every character of the
// game (GameGlyphs.h) and nothing is missing.

#include "platform/ui/FontFaces.h"

#include <imgui.h>

namespace omnibus {

struct GameFonts {
  ImFont* latin = nullptr;
  ImFont* latinBold = nullptr;
  ImFont* chinese = nullptr;
  /// The Chinese face emboldened by the rasteriser (the face has no bold of its own).
  ImFont* chineseBold = nullptr;
  /// The pixel height the glyphs were rasterised at; draw at other sizes by scaling. [Limit: > 0]
  float bakedSize = kFontPixelSize;

  /// The font for a label's face and weight; nullptr before LoadGameFonts filled it.
  ImFont* Face(FontFace face, bool bold) const;
};

/// Loads the game's faces from `files` into `atlas` (before the renderer builds its texture);
/// throws std::runtime_error naming the file when a font is missing. The glyphs are rasterised
/// at kFontPixelSize × `pixelScale` pixels, `pixelScale` being 1 for the usual window and more
/// for a larger or denser one. Selects FreeType as the atlas builder, for the emboldened Chinese
/// face. [Limit: pixelScale > 0] (otherwise std::invalid_argument)
GameFonts LoadGameFonts(ImFontAtlas& atlas, float pixelScale = 1, const FontFiles& files = FontFiles{});

}  // namespace omnibus
