#include "platform/ui/TextLayout.h"

#include "platform/core/GameObject.h"
#include "platform/ui/TextLayoutCache.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>

namespace omnibus {

namespace {

/// Overflow by less than this (label units) is rounding, not overflow.
constexpr float kSlack = 1e-3f;
/// Halvings of best fit's search on wrapped text: the size found is within 1/4000 of the best.
constexpr int kFitSteps = 12;

float SaneSize(float size) {
  if (!(size >= kTextMinFontSize)) return kTextMinFontSize;  // NaN included
  return std::min(size, kTextMaxFontSize);
}

/// A box side: unbounded when infinite, nothing when broken.
float SaneSide(float side) {
  if (std::isnan(side) || side < 0) return 0;
  return side;
}

/// The next character of UTF-8 `text` at `i`, moving `i` past it. A broken sequence is one
/// U+FFFD as long as its first byte says (at most what is left of the text), the way the
/// window's text drawing reads it, so both measure the same number of stand-ins.
char32_t NextCharacter(std::string_view text, std::size_t& i) {
  // Sequence lengths by the first byte's top five bits; 0 for a byte that cannot start one.
  static constexpr int kLengths[32] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                       0, 0, 0, 0, 0, 0, 0, 0, 2, 2, 2, 2, 3, 3, 4, 0};
  static constexpr char32_t kMasks[5] = {0, 0x7F, 0x1F, 0x0F, 0x07};
  static constexpr char32_t kShortest[5] = {0, 0, 0x80, 0x800, 0x10000};
  unsigned char bytes[4];
  for (std::size_t k = 0; k < 4; ++k) bytes[k] = i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0;
  const int length = kLengths[bytes[0] >> 3];
  if (length == 1) {
    ++i;
    return bytes[0];
  }
  bool broken = length == 0;
  char32_t c = 0;
  if (!broken) {
    c = bytes[0] & kMasks[length];
    for (int k = 1; k < length; ++k) {
      broken = broken || (bytes[k] & 0xC0) != 0x80;
      c = (c << 6) | (bytes[k] & 0x3F);
    }
    broken = broken || c < kShortest[length] || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF;
  }
  if (!broken) {
    i += static_cast<std::size_t>(length);
    return c;
  }
  int present = 0;
  for (const unsigned char byte : bytes) present += byte != 0 ? 1 : 0;
  i += static_cast<std::size_t>(std::min(std::max(length, 1), present));
  return 0xFFFD;
}

/// Characters of the scripts that break between any two characters: Chinese, Japanese and
/// Korean, their punctuation and full-width forms.
bool BreaksAnywhere(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// The punctuation tables are code points rather than text, so the glyph set (built from the
// game's string literals) takes in only the marks its texts use.

/// Punctuation that closes what came before it, never the first thing on a line.
bool Closing(char32_t c) {
  static constexpr char32_t kClosing[] = {
      '!', ')', ',', '.', ':', ';', '?', ']', '}', '%',
      0x00BB, 0x2019, 0x201D, 0x2026,                                  // guillemet, quotes, ellipsis
      0x3001, 0x3002, 0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015,  // ideographic comma, stop, brackets
      0x3017, 0x3019, 0x301B, 0x301E, 0x301F, 0x30FC,
      0xFF01, 0xFF05, 0xFF09, 0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF5E,  // full width
  };
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}

/// Punctuation that opens what comes after it, never the last thing on a line.
bool Opening(char32_t c) {
  static constexpr char32_t kOpening[] = {
      '(', '[', '{', 0x00AB, 0x2018, 0x201C,
      0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x301A, 0x301D,  // brackets
      0xFF08, 0xFF3B, 0xFF5B,                                                          // full width
  };
  return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

}  // namespace

const TextLayout& TextLayoutCache::Update(const Text& text, Vector2 box, const FontMetrics& metrics) {
  const float fontSize = SaneSize(text.fontSize);
  if (!parsed_ || text_ != text.text || fontSize_ != fontSize || bold_ != text.bold || richText_ != text.richText ||
      font_ != text.font || metrics_ != &metrics) {
    Parse(text, metrics);
    laidOut_ = false;
  }
  box = {SaneSide(box.x), SaneSide(box.y)};
  if (laidOut_ && box_ == box && bestFit_ == text.bestFit && wordWrap_ == text.wordWrap && align_ == text.align &&
      verticalAlign_ == text.verticalAlign) {
    return layout_;
  }
  laidOut_ = true;
  box_ = box;
  bestFit_ = text.bestFit;
  wordWrap_ = text.wordWrap;
  align_ = text.align;
  verticalAlign_ = text.verticalAlign;

  float scale = 1;
  const bool fits = Break(1);
  if (bestFit_ && !fits) {
    if (!wordWrap_) {
      // Unwrapped lines keep their breaks at any size, so the size that fits is one division.
      float widest = 0;
      float tallest = 0;
      for (const TextSpan& span : spans_) {
        widest = std::max(widest, span.width);
        tallest += span.size * kTextLineSpacing;
      }
      tallest -= spans_.back().size * (kTextLineSpacing - 1);
      const float room = std::min(widest > 0 ? box_.x / widest : 1.0f, tallest > 0 ? box_.y / tallest : 1.0f);
      scale = std::clamp(room, kTextMinFitScale, 1.0f);
      Break(scale);
    } else {
      // Wrapped lines break anew at each size: search for the biggest size that fits.
      float lo = kTextMinFitScale;
      float hi = 1;
      for (int step = 0; step < kFitSteps; ++step) {
        const float mid = (lo + hi) * 0.5f;
        (Break(mid) ? lo : hi) = mid;
      }
      scale = lo;
      Break(scale);
    }
  }
  Place(scale);
  return layout_;
}

void TextLayoutCache::Parse(const Text& text, const FontMetrics& metrics) {
  parsed_ = true;
  text_ = text.text;
  fontSize_ = SaneSize(text.fontSize);
  bold_ = text.bold;
  richText_ = text.richText;
  font_ = text.font;
  metrics_ = &metrics;

  std::vector<RichRun>& runs = layout_.runs;
  lineEnds_.clear();
  items_.clear();
  // The runs are written over in place: a label whose text changes every frame keeps its storage.
  if (richText_) {
    ParseRichText(text_, fontSize_, bold_, runs, runLineEnds_);
  } else {
    runLineEnds_.clear();
    std::size_t used = 0;
    const std::string_view all = text_;
    std::size_t start = 0;
    while (true) {
      const std::size_t end = all.find('\n', start);
      const std::string_view line = all.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
      if (!line.empty()) {
        if (used == runs.size()) runs.emplace_back();
        RichRun& run = runs[used++];
        run.text.assign(line);
        run.sprite = VectorSprite::None;
        run.size = fontSize_;
        run.bold = bold_;
        run.hasColor = false;
        run.color = Colour{};
        run.link.clear();
      }
      runLineEnds_.push_back(used);
      if (end == std::string_view::npos) break;
      start = end + 1;
    }
    runs.resize(used);
  }

  std::size_t run = 0;
  for (const std::size_t runEnd : runLineEnds_) {
    const std::size_t lineStart = items_.size();
    for (; run < runEnd; ++run) {
      RichRun& r = runs[run];
      r.size = SaneSize(r.size);
      const auto index = static_cast<std::uint32_t>(run);
      if (r.sprite != VectorSprite::None) {
        items_.push_back({index, 0, 0, r.size * kTextIconAdvance, 0, false, false});
        continue;
      }
      const float perPixel = r.size / kFontPixelSize;
      for (std::size_t i = 0; i < r.text.size();) {
        const std::size_t begin = i;
        const char32_t c = NextCharacter(r.text, i);
        items_.push_back({index, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(i),
                          metrics.Advance(font_, r.bold, c) * perPixel, c, IsSpace(c), false});
      }
    }
    // Where a wrapped line may end: after spaces, and on either side of a character of the
    // scripts that break anywhere, but never before closing or after opening punctuation. An
    // icon belongs to the word it touches.
    for (std::size_t i = lineStart + 1; i < items_.size(); ++i) {
      TextItem& item = items_[i];
      const TextItem& previous = items_[i - 1];
      if (item.space || Closing(item.code)) continue;
      const bool anywhere = BreaksAnywhere(previous.code) || BreaksAnywhere(item.code);
      item.breakBefore = previous.space || (anywhere && !Opening(previous.code));
    }
    lineEnds_.push_back(static_cast<std::uint32_t>(items_.size()));
  }
}

bool TextLayoutCache::Break(float scale) {
  spans_.clear();
  const float limit = box_.x + kSlack;
  auto widthOf = [&](std::uint32_t begin, std::uint32_t end) {
    float width = 0;
    for (std::uint32_t i = begin; i < end; ++i) width += items_[i].advance * scale;
    return width;
  };
  auto sizeOf = [&](std::uint32_t begin, std::uint32_t end) {
    float size = 0;
    for (std::uint32_t i = begin; i < end; ++i) size = std::max(size, layout_.runs[items_[i].run].size);
    return (size > 0 ? size : fontSize_) * scale;
  };
  std::uint32_t lineStart = 0;
  for (const std::uint32_t lineEnd : lineEnds_) {
    std::uint32_t start = lineStart;
    lineStart = lineEnd;
    if (!wordWrap_ || start == lineEnd) {
      spans_.push_back({start, lineEnd, widthOf(start, lineEnd), sizeOf(start, lineEnd), false});
      continue;
    }
    while (true) {
      std::uint32_t end = lineEnd;
      std::uint32_t candidate = 0;  // none: a line never ends before its first item
      float width = 0;
      for (std::uint32_t i = start; i < lineEnd; ++i) {
        const TextItem& item = items_[i];
        if (i > start && item.breakBefore) candidate = i;
        const float advance = item.advance * scale;
        if (!item.space && i > start && width + advance > limit) {
          end = candidate;
          if (end == 0) {
            // No place to break: after the word's last slash on the line, else before this item.
            end = i;
            for (std::uint32_t k = i; k > start + 1; --k) {
              if (items_[k - 1].code == '/') {
                end = k;
                break;
              }
            }
          }
          break;
        }
        width += advance;
      }
      const bool wrapped = end < lineEnd;
      std::uint32_t contentEnd = end;
      if (wrapped) {
        while (contentEnd > start && items_[contentEnd - 1].space) --contentEnd;
      }
      spans_.push_back({start, contentEnd, widthOf(start, contentEnd), sizeOf(start, contentEnd), wrapped});
      if (!wrapped) break;
      start = end;
    }
  }

  float widest = 0;
  float height = 0;
  for (const TextSpan& span : spans_) {
    widest = std::max(widest, span.width);
    height += span.size * kTextLineSpacing;
  }
  // The spacing below the last line may hang out of the rectangle.
  height -= spans_.back().size * (kTextLineSpacing - 1);
  return widest <= limit && height <= box_.y + kSlack;
}

void TextLayoutCache::Place(float scale) {
  TextLayout& out = layout_;
  out.pieces.clear();
  out.lines.clear();
  out.scale = scale;
  out.estimated = metrics_->estimated();
  out.width = 0;
  out.height = 0;
  for (const TextSpan& span : spans_) {
    out.width = std::max(out.width, span.width);
    out.height += span.size * kTextLineSpacing;
  }
  // An unbounded side places the text around the rectangle's corner.
  const float boxWidth = std::isinf(box_.x) ? 0 : box_.x;
  const float boxHeight = std::isinf(box_.y) ? 0 : box_.y;
  float y = 0;
  if (verticalAlign_ == TextVerticalAlign::Middle) y = (boxHeight - out.height) * 0.5f;
  if (verticalAlign_ == TextVerticalAlign::Bottom) y = boxHeight - out.height;
  for (const TextSpan& span : spans_) {
    TextLine line;
    line.firstPiece = static_cast<std::uint32_t>(out.pieces.size());
    line.top = y;
    line.size = span.size;
    line.width = span.width;
    line.wrapped = span.wrapped;
    float x = 0;
    if (align_ == TextAlign::Center) x = (boxWidth - span.width) * 0.5f;
    if (align_ == TextAlign::Right) x = boxWidth - span.width;
    // A little of the spacing above the glyphs keeps the block centred on its letters.
    const float baseline = y + span.size * (kTextLineSpacing - 1) * 0.5f + span.size * kTextAscent;
    for (std::uint32_t i = span.begin; i < span.end; ++i) {
      const TextItem& item = items_[i];
      const RichRun& run = out.runs[item.run];
      const float advance = item.advance * scale;
      TextPiece* last = out.pieces.size() > line.firstPiece ? &out.pieces.back() : nullptr;
      if (last != nullptr && last->run == item.run && run.sprite == VectorSprite::None && last->end == item.begin) {
        last->end = item.end;
        last->width += advance;
      } else {
        const float size = run.size * scale;
        out.pieces.push_back({item.run, item.begin, item.end, x, baseline - size * kTextAscent, size, advance});
      }
      x += advance;
    }
    line.pieceCount = static_cast<std::uint32_t>(out.pieces.size()) - line.firstPiece;
    out.lines.push_back(line);
    y += span.size * kTextLineSpacing;
  }
}

std::string TextLayout::LineText(std::size_t line) const {
  std::string text;
  const TextLine& l = lines.at(line);
  for (std::uint32_t i = l.firstPiece; i < l.firstPiece + l.pieceCount; ++i) text += TextOf(pieces[i]);
  return text;
}

std::string TextLayout::WrappedText() const {
  std::string text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += '\n';
    text += LineText(i);
  }
  return text;
}

const TextLayout& LayOutText(const Text& text, Vector2 box, const FontMetrics& metrics) {
  if (!text.layoutCache_) text.layoutCache_ = std::make_unique<TextLayoutCache>();
  return text.layoutCache_->Update(text, box, metrics);
}

Vector2 TextBox(const RectTransform& rect) {
  const UiRect r = rect.canvasRect();
  const float scale = std::fabs(rect.canvasScale().y);
  if (!(scale > 0)) return {0, 0};
  return {r.width / scale, r.height / scale};
}

const TextLayout& LayOutText(const Text& text) {
  constexpr float kUnbounded = std::numeric_limits<float>::infinity();
  const RectTransform* rect = text.gameObject().GetComponent<RectTransform>();
  return LayOutText(text, rect != nullptr ? TextBox(*rect) : Vector2{kUnbounded, kUnbounded});
}

}  // namespace omnibus
