#include "platform/ui/FontMetrics.h"

#include "platform/log/Log.h"
#include "platform/ui/GameGlyphs.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <algorithm>
#include <optional>

namespace omnibus {
namespace {

/// The atlas holds only the Basic Multilingual Plane; anything wider is drawn as the stand-in.
constexpr char32_t kWidestDrawn = 0xFFFF;
/// The characters the atlas tries, in order, for the stand-in of a glyph it lacks.
constexpr char32_t kStandIns[] = {0xFFFD, '?', ' '};
/// A tab is drawn as this many spaces.
constexpr float kTabSpaces = 4;

bool InGlyphSet(char32_t c) {
  const auto glyphs = GameGlyphs();
  return c <= kWidestDrawn && std::binary_search(glyphs.begin(), glyphs.end(), c);
}

/// A FreeType library and the faces opened with it, closed in the reverse order.
class FreeType {
 public:
  FreeType() { ok_ = FT_Init_FreeType(&library_) == 0; }
  FreeType(const FreeType&) = delete;
  FreeType& operator=(const FreeType&) = delete;
  ~FreeType() {
    for (FT_Face face : faces_) FT_Done_Face(face);
    if (ok_) FT_Done_FreeType(library_);
  }

  /// The file's first face sized as the atlas sizes it: kFontPixelSize from the top of the
  /// tallest glyph to the bottom of the deepest; nullptr when it cannot be read.
  FT_Face Open(const char* path) {
    if (!ok_ || path == nullptr) return nullptr;
    FT_Face face = nullptr;
    if (FT_New_Face(library_, path, 0, &face) != 0) return nullptr;
    faces_.push_back(face);
    FT_Select_Charmap(face, FT_ENCODING_UNICODE);
    FT_Size_RequestRec request{};
    request.type = FT_SIZE_REQUEST_TYPE_REAL_DIM;
    request.height = static_cast<FT_Long>(kFontPixelSize) * 64;
    if (FT_Request_Size(face, &request) != 0) return nullptr;
    return face;
  }

 private:
  FT_Library library_ = nullptr;
  bool ok_ = false;
  std::vector<FT_Face> faces_;
};

/// The glyph's advance in whole pixels, rounded up as the atlas rounds it; nullopt when the
/// face cannot load it.
std::optional<float> LoadedAdvance(FT_Face face, FT_UInt glyph, bool embolden) {
  if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0) return std::nullopt;
  if (embolden) FT_GlyphSlot_Embolden(face->glyph);
  const FT_Pos advance = face->glyph->metrics.horiAdvance;  // 26.6 fixed point
  return static_cast<float>((advance + 63) / 64);
}

/// A character's advance in a face built from `primary` and `fallback`: the primary's glyph
/// when it has one, else the fallback's; nullopt when neither draws it.
std::optional<float> FaceAdvance(FT_Face primary, bool primaryBold, FT_Face fallback, bool fallbackBold,
                                 char32_t c) {
  if (!InGlyphSet(c)) return std::nullopt;
  if (const FT_UInt glyph = FT_Get_Char_Index(primary, c); glyph != 0) return LoadedAdvance(primary, glyph, primaryBold);
  if (const FT_UInt glyph = FT_Get_Char_Index(fallback, c); glyph != 0) return LoadedAdvance(fallback, glyph, fallbackBold);
  return std::nullopt;
}

}  // namespace

FontMetrics::FontMetrics(const FontFiles& files) {
  const auto glyphs = GameGlyphs();
  FreeType freeType;
  for (int index = 0; index < 4; ++index) {
    const FontFace face = index < 2 ? FontFace::Latin : FontFace::Chinese;
    const bool bold = index % 2 == 1;
    const FaceRecipe recipe = RecipeOf(files, face, bold);
    Face& out = faces_[static_cast<std::size_t>(index)];
    FT_Face primary = freeType.Open(recipe.primary.file);
    FT_Face fallback = primary != nullptr ? freeType.Open(recipe.fallback.file) : nullptr;
    if (primary == nullptr || fallback == nullptr) {
      const char* file = primary == nullptr ? recipe.primary.file : recipe.fallback.file;
      if (problem_.empty()) problem_ = std::string("cannot read the font file ") + (file != nullptr ? file : "(none)");
      out.estimated = true;
      out.ascii.fill(kFontPixelSize * 0.5f);
      out.ascii['\t'] = out.ascii[' '] * kTabSpaces;
      out.ascii['\r'] = 0;
      continue;
    }
    auto advance = [&](char32_t c) {
      return FaceAdvance(primary, recipe.primary.embolden, fallback, recipe.fallback.embolden, c);
    };
    for (const char32_t standIn : kStandIns) {
      if (const auto width = advance(standIn)) {
        out.missing = *width;
        break;
      }
    }
    for (char32_t c = 0; c < out.ascii.size(); ++c) out.ascii[c] = advance(c).value_or(out.missing);
    out.others.resize(glyphs.size());
    for (std::size_t i = 0; i < glyphs.size(); ++i) out.others[i] = advance(glyphs[i]).value_or(out.missing);
    if (const auto space = advance(' ')) out.ascii['\t'] = *space * kTabSpaces;
    out.ascii['\r'] = 0;
  }
}

const FontMetrics& FontMetrics::Shared() {
  static const FontMetrics metrics = [] {
    FontMetrics loaded;
    if (loaded.estimated()) {
      Log::Warning("Text is measured by an estimate, so lines may break where the window would not: " +
                   loaded.problem() + " (install the fonts-quicksand and fonts-wqy-microhei packages)");
    }
    return loaded;
  }();
  return metrics;
}

float FontMetrics::Advance(FontFace face, bool bold, char32_t c) const {
  const Face& f = FaceOf(face, bold);
  if (c < f.ascii.size()) return f.ascii[c];
  if (f.estimated) return kFontPixelSize;
  if (c > kWidestDrawn) return f.missing;
  const auto glyphs = GameGlyphs();
  const auto it = std::lower_bound(glyphs.begin(), glyphs.end(), c);
  if (it == glyphs.end() || *it != c) return f.missing;
  return f.others[static_cast<std::size_t>(it - glyphs.begin())];
}

}  // namespace omnibus
