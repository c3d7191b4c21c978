/*
 * Folds the glyph set into ranges on the first call and keeps them in a static vector, so the
 * returned pointer stays valid.
 */
#include "app/window/GameGlyphs.h"

#include <vector>

namespace omnibus {

const ImWchar* GameGlyphRanges() {
  static const std::vector<ImWchar> ranges = [] {
    std::vector<ImWchar> out;
    const auto glyphs = GameGlyphs();
    for (auto it = glyphs.begin(); it != glyphs.end() && *it <= 0xFFFF;) {
      // Code points 65, 66, 67 and 70 become the pairs 65, 67 and 70, 70.
      const char32_t first = *it;
      char32_t last = first;
      while (++it != glyphs.end() && *it == last + 1 && *it <= 0xFFFF) last = *it;
      out.push_back(static_cast<ImWchar>(first));
      out.push_back(static_cast<ImWchar>(last));
    }
    out.push_back(0);
    return out;
  }();
  return ranges.data();
}

}  // namespace omnibus
