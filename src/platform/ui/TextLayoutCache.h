#pragma once
// A label's last layout and what it was made from, kept on the label (Text) so that laying an
// unchanged label out again is a comparison; the working data of TextLayout.cpp.

#include "platform/ui/TextLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace omnibus {

/// One character or icon of the parsed text, measured at its run's size.
struct TextItem {
  std::uint32_t run = 0;
  std::uint32_t begin = 0;  ///< Bytes of the run's text; both 0 for an icon.
  std::uint32_t end = 0;
  float advance = 0;        ///< Label units at the run's size, before best fit.
  char32_t code = 0;        ///< The character; 0 for an icon.
  bool space = false;       ///< Hangs past the line's end where the line wraps, and is dropped there.
  bool breakBefore = false; ///< A wrapped line may end just before this item.
};

/// A laid-out line before its pieces are placed.
struct TextSpan {
  std::uint32_t begin = 0;  ///< Items.
  std::uint32_t end = 0;
  float width = 0;
  float size = 0;
  bool wrapped = false;
};

class TextLayoutCache {
 public:
  const TextLayout& Update(const Text& text, Vector2 box, const FontMetrics& metrics);

 private:
  void Parse(const Text& text, const FontMetrics& metrics);
  /// Breaks the lines at `scale` of the asked sizes into spans_; false when they overflow the box.
  bool Break(float scale);
  void Place(float scale);

  // What the items were made from.
  bool parsed_ = false;
  std::string text_;
  float fontSize_ = 0;
  bool bold_ = false;
  bool richText_ = true;
  FontFace font_ = FontFace::Latin;
  const FontMetrics* metrics_ = nullptr;
  // What the layout was made from.
  bool laidOut_ = false;
  Vector2 box_;
  bool bestFit_ = false;
  bool wordWrap_ = false;
  TextAlign align_ = TextAlign::Center;
  TextVerticalAlign verticalAlign_ = TextVerticalAlign::Middle;

  std::vector<std::size_t> runLineEnds_;  ///< Runs: where each line of the text ends.
  std::vector<TextItem> items_;
  std::vector<std::uint32_t> lineEnds_;  ///< Items: where each line of the text ends.
  std::vector<TextSpan> spans_;
  TextLayout layout_;
};

}  // namespace omnibus
