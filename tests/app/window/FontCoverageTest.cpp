// Every text the game can show has a glyph in the font atlas, in both languages' faces.

#include "app/window/Fonts.h"
#include "app/window/GameGlyphs.h"
#include "glyphset/LiteralScanner.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <stb/stb_truetype.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace omnibus::test {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty vector, which LoadedFace takes as a failed load.
std::vector<unsigned char> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The font info points into the data bytes and holds no copy of them, so both must live together;
// a copied face would still point into the first one's buffer.
struct LoadedFace {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};

  explicit LoadedFace(const char* path) : data(ReadBytes(path)) {
    // The empty check comes first because stb_truetype would otherwise read a header through a
    // pointer to no bytes. Index 0 is the first font of a collection, or the only one of a plain
    // font file.
    if (data.empty() || !stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0))) {
      ADD_FAILURE() << "cannot read font " << path;
      // With the data gone, Has answers false for every character instead of searching a font that
      // was never set up.
      data.clear();
    }
  }
  // Glyph index 0 is the font's "missing" glyph, so it counts as not having the character.
  bool Has(char32_t c) const { return !data.empty() && stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0; }
};

bool IsLayoutOnly(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

std::string Hex(char32_t c) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "U+%04X", static_cast<unsigned>(c));
  return buffer;
}

// Scans the string literals of the sources under src and gathers every problem before failing, so
// that one run lists them all with file, line and code point.
TEST(FontCoverage, EveryCharacterOfEveryGameStringIsInTheGlyphSetAndAFace) {
  const auto glyphs = GameGlyphs();
  const LoadedFace latin(FontFiles{}.latin);
  const LoadedFace chinese(FontFiles{}.chinese);
  std::ostringstream missing;
  int literals = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fs::path(OMNIBUS_SOURCE_DIR) / "src")) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const auto bytes = ReadBytes(entry.path());
    const std::string source(bytes.begin(), bytes.end());
    for (const auto& literal : ScanStringLiterals(source)) {
      ++literals;
      for (char32_t c : literal.text) {
        if (IsLayoutOnly(c) || c == ' ') continue;
        const char* problem = nullptr;
        // The binary search needs a sorted glyph set, which the next test asserts. Only the first
        // problem that applies is reported: a character absent from the set is not looked up in
        // the fonts.
        if (!std::binary_search(glyphs.begin(), glyphs.end(), c)) {
          problem = "not in the generated glyph set (rebuild)";
        } else if (c > 0xFFFF) {
          problem = "beyond U+FFFF, which the atlas cannot hold";
        } else if (!latin.Has(c) && !chinese.Has(c)) {
          problem = "in neither font";
        }
        if (problem) missing << entry.path().string() << ':' << literal.line << ": " << Hex(c) << ' ' << problem << '\n';
      }
    }
  }
  // Without this floor, a scan that found no sources would leave the list of problems empty and
  // pass.
  EXPECT_GT(literals, 1000) << "the source scan found too few literals; is OMNIBUS_SOURCE_DIR right?";
  EXPECT_EQ(missing.str(), "");
}

TEST(FontCoverage, GlyphRangesListExactlyTheGlyphSet) {
  const auto glyphs = GameGlyphs();
  ASSERT_TRUE(std::is_sorted(glyphs.begin(), glyphs.end()));
  ASSERT_TRUE(std::adjacent_find(glyphs.begin(), glyphs.end()) == glyphs.end());
  for (char32_t c = 0x20; c <= 0x7E; ++c) EXPECT_TRUE(std::binary_search(glyphs.begin(), glyphs.end(), c));
  std::vector<char32_t> expanded;
  // The ranges are pairs of first and last character, both included, and a 0 in the first place
  // ends the list.
  for (const ImWchar* range = GameGlyphRanges(); range[0] != 0; range += 2) {
    // The counter is wider than 16 bits so that a range ending at U+FFFF can end; a 16-bit one
    // would wrap to 0 and go on.
    for (char32_t c = range[0]; c <= range[1]; ++c) expanded.push_back(c);
  }
  std::vector<char32_t> bmp(glyphs.begin(), glyphs.end());
  std::erase_if(bmp, [](char32_t c) { return c > 0xFFFF; });
  // Comparing whole sequences catches a missing, extra, repeated or misplaced character alike.
  EXPECT_EQ(expanded, bmp);
}

TEST(FontCoverage, EachOfTheFourFacesDrawsEveryGameGlyph) {
  ImFontAtlas atlas;
  const auto start = std::chrono::steady_clock::now();
  const std::clock_t cpuStart = std::clock();
  const GameFonts fonts = LoadGameFonts(atlas);
  unsigned char* pixels = nullptr;
  int width = 0;
  int height = 0;
  // Asking for the pixels makes ImGui build the atlas if that has not happened yet, so this call
  // belongs inside the timed stretch. The atlas owns the pixels.
  atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  ASSERT_NE(pixels, nullptr);
  std::printf("font atlas: %zu glyphs, %d x %d texels, built in %.0f ms (%.0f ms of CPU)\n",
              GameGlyphs().size(), width, height, seconds * 1000, cpuSeconds * 1000);
  for (const FontFace face : {FontFace::Latin, FontFace::Chinese}) {
    for (const bool bold : {false, true}) {
      const ImFont* font = fonts.Face(face, bold);
      ASSERT_NE(font, nullptr);
      EXPECT_EQ(font->FontSize, fonts.bakedSize);
      std::string missing;
      for (char32_t c : GameGlyphs()) {
        // The plain FindGlyph would hand back the fallback glyph for a missing character and hide
        // the gap.
        if (c <= 0xFFFF && font->FindGlyphNoFallback(static_cast<ImWchar>(c)) == nullptr) missing += Hex(c) + ' ';
      }
      EXPECT_EQ(missing, "") << "face " << static_cast<int>(face) << (bold ? " bold" : "");
    }
  }
  // Separate pointers show that bold is a font of its own and not the regular one returned twice.
  EXPECT_NE(fonts.latin, fonts.latinBold);
  EXPECT_NE(fonts.chinese, fonts.chineseBold);
}

}  // namespace
}  // namespace omnibus::test
