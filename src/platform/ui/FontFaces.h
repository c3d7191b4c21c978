#pragma once
// The game's type faces as files on disk: a rounded sans for Latin text and a Chinese face, each
// regular and bold, every face carrying the other's glyphs as a fallback. The window's font
// atlas and the text measure (FontMetrics.h) both build the faces from this one description, so
// what is measured is what is drawn.

namespace omnibus {

/// Which of the game's two faces draws a label: the rounded Latin face or the Chinese one.
/// Both carry the other's glyphs as a fallback, so a label never shows a missing glyph.
enum class FontFace { Latin, Chinese };

/// Where the faces are read from; by default Debian's fonts-quicksand and fonts-wqy-microhei.
struct FontFiles {
  const char* latin = "/usr/share/fonts/truetype/quicksand/Quicksand-Medium.ttf";
  const char* latinBold = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";
  /// A collection; its first face is the one used.
  const char* chinese = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
};

/// The pixel height glyphs are measured at and baked at for a window of ordinary density, with
/// FreeType's light hinting (advances rounded up to whole pixels). Text is laid out at this size
/// and scaled, so a denser window breaks lines where an ordinary one does.
inline constexpr float kFontPixelSize = 64;

/// One file of a face, and whether the rasteriser emboldens its outlines (the Chinese face has
/// no bold of its own).
struct FaceSource {
  const char* file = nullptr;
  bool embolden = false;
};

/// A face as the game builds it: `primary` first, then `fallback` for the glyphs it lacks.
struct FaceRecipe {
  FaceSource primary;
  FaceSource fallback;
};

/// How the face and weight of a label is built from `files`.
constexpr FaceRecipe RecipeOf(const FontFiles& files, FontFace face, bool bold) {
  if (face == FontFace::Chinese) {
    return bold ? FaceRecipe{{files.chinese, true}, {files.latinBold, false}}
                : FaceRecipe{{files.chinese, false}, {files.latin, false}};
  }
  return bold ? FaceRecipe{{files.latinBold, false}, {files.chinese, true}}
              : FaceRecipe{{files.latin, false}, {files.chinese, false}};
}

}  // namespace omnibus
