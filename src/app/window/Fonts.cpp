#include "app/window/Fonts.h"

#include "app/window/GameGlyphs.h"

#include <imgui_freetype.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus {
namespace {

/// A font file in memory allocated the way the atlas frees it, so the atlas can own it.
struct FontFile {
  const char* path = nullptr;
  void* data = nullptr;
  int size = 0;
  bool owned = false;  ///< Handed to the atlas already; later faces have the atlas copy it.
};

FontFile ReadFontFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error(std::string("Font file missing: ") + path +
                             " (install the fonts-quicksand and fonts-wqy-microhei packages)");
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) throw std::runtime_error(std::string("Font file is empty: ") + path);
  FontFile file{path, IM_ALLOC(bytes.size()), static_cast<int>(bytes.size())};
  std::memcpy(file.data, bytes.data(), bytes.size());
  return file;
}

/// Each of the game's font files read once, freed unless the atlas took it.
class FontFileSet {
 public:
  explicit FontFileSet(const FontFiles& files) {
    try {
      for (const char* path : {files.latin, files.latinBold, files.chinese}) files_.push_back(ReadFontFile(path));
    } catch (...) {
      Free();
      throw;
    }
  }
  FontFileSet(const FontFileSet&) = delete;
  FontFileSet& operator=(const FontFileSet&) = delete;
  ~FontFileSet() { Free(); }
  FontFile& Of(const char* path) {
    for (FontFile& file : files_) {
      if (std::strcmp(file.path, path) == 0) return file;
    }
    throw std::logic_error(std::string("LoadGameFonts: a face names a file the set does not hold: ") + path);
  }

 private:
  void Free() {
    for (FontFile& file : files_) {
      if (!file.owned) IM_FREE(file.data);
    }
  }
  std::vector<FontFile> files_;
};

/// Adds one source of a face to the atlas; the first use of each file hands the buffer to the
/// atlas, which copies it for the later ones, so each file is read from disk once.
ImFont* AddSource(ImFontAtlas& atlas, float size, FontFile& file, bool embolden, bool merge) {
  ImFontConfig config;
  config.SizePixels = size;
  config.GlyphRanges = GameGlyphRanges();
  // The text measure (platform/ui/FontMetrics) loads glyphs with the same hinting.
  config.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;
  if (embolden) config.FontBuilderFlags |= ImGuiFreeTypeBuilderFlags_Bold;
  config.MergeMode = merge;
  config.FontData = file.data;
  config.FontDataSize = file.size;
  config.FontDataOwnedByAtlas = !file.owned;
  file.owned = true;
  return atlas.AddFont(&config);
}

}  // namespace

ImFont* GameFonts::Face(FontFace face, bool bold) const {
  if (face == FontFace::Chinese) return bold ? chineseBold : chinese;
  return bold ? latinBold : latin;
}

GameFonts LoadGameFonts(ImFontAtlas& atlas, float pixelScale, const FontFiles& files) {
  if (!(pixelScale > 0) || !std::isfinite(pixelScale)) {
    throw std::invalid_argument("LoadGameFonts: pixelScale must be a positive number");
  }
  FontFileSet set(files);

  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  // The game draws no ImGui windows, so the software cursors would only cost texture space;
  // nor does GL 3 need a power-of-two height.
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight | ImFontAtlasFlags_NoMouseCursors;

  GameFonts fonts;
  fonts.bakedSize = std::round(kFontPixelSize * pixelScale);
  auto add = [&](FontFace face, bool bold) {
    const FaceRecipe recipe = RecipeOf(files, face, bold);
    ImFont* font = AddSource(atlas, fonts.bakedSize, set.Of(recipe.primary.file), recipe.primary.embolden, false);
    AddSource(atlas, fonts.bakedSize, set.Of(recipe.fallback.file), recipe.fallback.embolden, true);
    return font;
  };
  fonts.latin = add(FontFace::Latin, false);
  fonts.latinBold = add(FontFace::Latin, true);
  fonts.chinese = add(FontFace::Chinese, false);
  fonts.chineseBold = add(FontFace::Chinese, true);
  return fonts;
}

}  // namespace omnibus
