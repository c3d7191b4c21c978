#pragma once
// How wide each character of the game's faces is: the glyph advances read with FreeType from the
// font files (FontFaces.h) at kFontPixelSize, with the hinting, emboldening and fallback the
// window's font atlas uses, so a headless run measures text exactly as the window draws it.

#include "platform/ui/FontFaces.h"

#include <array>
#include <string>
#include <vector>

namespace omnibus {

class FontMetrics {
 public:
  /// Reads the faces from `files`. Never throws: a face whose files cannot be read is measured
  /// by an estimate instead (half the pixel size for an ASCII character, the whole size for any
  /// other), and problem() says which file failed.
  explicit FontMetrics(const FontFiles& files = FontFiles{});

  /// The process's metrics of the game's own font files, read on first use (a warning is logged
  /// once when they had to be estimated). Safe to call from any thread.
  static const FontMetrics& Shared();

  /// The advance of `c` in pixels at kFontPixelSize. Characters outside the game's glyph set
  /// (GameGlyphs.h), or in neither file of the face, are measured as the stand-in glyph the atlas
  /// draws for them; '\t' is four spaces and '\r' nothing, as the atlas draws them. [>= 0]
  float Advance(FontFace face, bool bold, char32_t c) const;

  /// True when some face is estimated because its files could not be read.
  bool estimated() const { return !problem_.empty(); }
  /// Why the metrics are estimated; empty when they are not.
  const std::string& problem() const { return problem_; }

 private:
  /// One face's advances, pixels: ASCII by code, the rest in the order of GameGlyphs().
  struct Face {
    std::array<float, 128> ascii{};
    std::vector<float> others;
    float missing = 0;  ///< The stand-in glyph's advance.
    bool estimated = false;
  };
  const Face& FaceOf(FontFace face, bool bold) const {
    return faces_[(face == FontFace::Chinese ? 2 : 0) + (bold ? 1 : 0)];
  }

  std::array<Face, 4> faces_;
  std::string problem_;
};

}  // namespace omnibus
