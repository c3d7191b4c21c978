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

constexpr float kBakedSize = 64;  ///< Pixels at pixelScale 1.

/// A font file in memory allocated the way the atlas frees it, so the atlas can own it.
struct FontFile {
  void* data = nullptr;
  int size = 0;
};

FontFile ReadFontFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    throw std::runtime_error(std::string("Font file missing: ") + path +
                             " (install the fonts-quicksand and fonts-wqy-microhei packages)");
  }
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (bytes.empty()) throw std::runtime_error(std::string("Font file is empty: ") + path);
  FontFile file{IM_ALLOC(bytes.size()), static_cast<int>(bytes.size())};
  std::memcpy(file.data, bytes.data(), bytes.size());
  return file;
}

/// Adds one face: `primary` first, then `fallback` merged in for the glyphs `primary` lacks.
/// The first use of each file hands the buffer to the atlas; the atlas copies it for the later
/// ones, so each file is read from disk once.
ImFont* AddFace(ImFontAtlas& atlas, float size, FontFile primary, bool& primaryOwned,
                bool primaryBold, FontFile fallback, bool& fallbackOwned, bool fallbackBold) {
  ImFontConfig config;
  config.SizePixels = size;
  config.GlyphRanges = GameGlyphRanges();
  config.FontBuilderFlags = ImGuiFreeTypeBuilderFlags_LightHinting;

  ImFontConfig first = config;
  first.FontData = primary.data;
  first.FontDataSize = primary.size;
  first.FontDataOwnedByAtlas = !primaryOwned;
  if (primaryBold) first.FontBuilderFlags |= ImGuiFreeTypeBuilderFlags_Bold;
  primaryOwned = true;
  ImFont* font = atlas.AddFont(&first);

  ImFontConfig merged = config;
  merged.MergeMode = true;
  merged.FontData = fallback.data;
  merged.FontDataSize = fallback.size;
  merged.FontDataOwnedByAtlas = !fallbackOwned;
  if (fallbackBold) merged.FontBuilderFlags |= ImGuiFreeTypeBuilderFlags_Bold;
  fallbackOwned = true;
  atlas.AddFont(&merged);
  return font;
}

}  // namespace

ImFont* GameFonts::Face(FontFace face, bool bold) const {
  if (face == FontFace::Chinese) return bold ? chineseBold : chinese;
  return bold ? latinBold : latin;
}

GameFonts LoadGameFonts(ImFontAtlas& atlas, float pixelScale) {
  if (!(pixelScale > 0) || !std::isfinite(pixelScale)) {
    throw std::invalid_argument("LoadGameFonts: pixelScale must be a positive number");
  }
  FontFile latin = ReadFontFile(kLatinFontFile);
  FontFile latinBold;
  FontFile chinese;
  try {
    latinBold = ReadFontFile(kLatinBoldFontFile);
    chinese = ReadFontFile(kChineseFontFile);
  } catch (...) {
    IM_FREE(latin.data);
    IM_FREE(latinBold.data);
    throw;
  }

  atlas.FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
  // The game draws no ImGui windows, so the software cursors would only cost texture space;
  // nor does GL 3 need a power-of-two height.
  atlas.Flags |= ImFontAtlasFlags_NoPowerOfTwoHeight | ImFontAtlasFlags_NoMouseCursors;

  GameFonts fonts;
  fonts.bakedSize = std::round(kBakedSize * pixelScale);
  bool latinOwned = false;
  bool latinBoldOwned = false;
  bool chineseOwned = false;
  fonts.latin = AddFace(atlas, fonts.bakedSize, latin, latinOwned, false, chinese, chineseOwned, false);
  fonts.latinBold =
      AddFace(atlas, fonts.bakedSize, latinBold, latinBoldOwned, false, chinese, chineseOwned, true);
  fonts.chinese = AddFace(atlas, fonts.bakedSize, chinese, chineseOwned, false, latin, latinOwned, false);
  fonts.chineseBold =
      AddFace(atlas, fonts.bakedSize, chinese, chineseOwned, true, latinBold, latinBoldOwned, false);
  return fonts;
}

}  // namespace omnibus
