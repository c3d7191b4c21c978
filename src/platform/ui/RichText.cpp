/*
 * Turns label markup into styled runs in one pass from left to right. The parser keeps the style
 * in force and a stack of replaced values for each kind of closing tag; pending text goes to
 * Builder just before a tag or line break takes effect. Builder writes over the caller's run list
 * and records each line's end as a running total of runs. The overload that returns lines and
 * PlainText both use this same parser.
 */
#include "platform/ui/RichText.h"

#include <charconv>
#include <optional>

namespace omnibus {

namespace {

struct Style {
  float size = 0;
  bool bold = false;
  bool hasColor = false;
  Colour color;
  std::string link;
};

/// Builds the runs and line ends over the caller's lists, merging neighbouring text of one style
/// into one run; runs left from an earlier parse are written over, keeping their strings' storage.
class Builder {
 public:
  // Only the line ends are cleared; the old runs stay so that Next can reuse their strings, and
  // Finish cuts off those left over.
  Builder(std::vector<RichRun>& runs, std::vector<std::size_t>& lineEnds) : runs_(runs), lineEnds_(lineEnds) {
    lineEnds_.clear();
  }

  void AddText(std::string_view text, const Style& style) {
    if (text.empty()) return;
    // A run may grow only within its own line, so text after a line break opens a new run even in
    // the same style. An empty pair of bold tags between two letters adds nothing and leaves both
    // in one run.
    if (used_ > lineStart_) {
      RichRun& last = runs_[used_ - 1];
      if (last.sprite == VectorSprite::None && last.size == style.size && last.bold == style.bold &&
          last.hasColor == style.hasColor && (!style.hasColor || last.color == style.color) &&
          last.link == style.link) {
        last.text += text;
        return;
      }
    }
    Next(style, text, VectorSprite::None);
  }
  void AddSprite(VectorSprite sprite, const Style& style) { Next(style, {}, sprite); }
  void NewLine() {
    lineEnds_.push_back(used_);
    lineStart_ = used_;
  }
  // Closes the last line even when it has no runs: empty markup gives one empty line, and a line
  // break at the very end gives an empty line after it.
  void Finish() {
    lineEnds_.push_back(used_);
    runs_.resize(used_);
  }

 private:
  void Next(const Style& style, std::string_view text, VectorSprite sprite) {
    if (used_ == runs_.size()) runs_.emplace_back();
    RichRun& run = runs_[used_++];
    run.text.assign(text);
    run.sprite = sprite;
    run.size = style.size;
    run.bold = style.bold;
    run.hasColor = style.hasColor;
    run.color = style.hasColor ? style.color : Colour{};
    run.link.assign(style.link);
  }

  std::vector<RichRun>& runs_;
  std::vector<std::size_t>& lineEnds_;
  std::size_t used_ = 0;       ///< Runs written so far.
  std::size_t lineStart_ = 0;  ///< The current line's first run.
};

std::optional<float> ParseNumber(std::string_view s) {
  float value = 0;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  // The whole value must be a number: trailing characters, zero and negatives are refused, and the
  // negated comparison refuses NaN too.
  if (error != std::errc() || end != s.data() + s.size() || !(value > 0)) return std::nullopt;
  return value;
}

std::optional<Colour> ParseColour(std::string_view s) {
  if (s.size() != 7 && s.size() != 9) return std::nullopt;
  if (s[0] != '#') return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  // Reads three pairs of digits for length 7 and four for length 9; alpha stays 1 without a fourth
  // pair. For #FF8000 the channels become 1, about 0.502 and 0.
  for (std::size_t i = 0; i * 2 + 1 < s.size(); ++i) {
    unsigned value = 0;
    const char* first = s.data() + 1 + i * 2;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    if (error != std::errc() || end != first + 2) return std::nullopt;
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Colour{channels[0], channels[1], channels[2], channels[3]};
}

VectorSprite SpriteOf(int number) {
  switch (number) {
    case 0: return VectorSprite::Coin;
    case 1: return VectorSprite::Gem;
    default: return VectorSprite::None;
  }
}

std::optional<std::string_view> ValueAfter(std::string_view tag, std::string_view prefix) {
  if (tag.substr(0, prefix.size()) != prefix) return std::nullopt;
  return tag.substr(prefix.size());
}

}  // namespace

std::vector<RichLine> ParseRichText(std::string_view markup, float baseSize, bool baseBold) {
  std::vector<RichRun> runs;
  std::vector<std::size_t> lineEnds;
  ParseRichText(markup, baseSize, baseBold, runs, lineEnds);
  std::vector<RichLine> lines(lineEnds.size());
  std::size_t run = 0;
  for (std::size_t line = 0; line < lineEnds.size(); ++line) {
    // The ends are running totals: with ends 2, 2 and 3, the first line takes runs 0 and 1, the
    // second takes none and the third takes run 2.
    for (; run < lineEnds[line]; ++run) lines[line].runs.push_back(std::move(runs[run]));
  }
  return lines;
}

void ParseRichText(std::string_view markup, float baseSize, bool baseBold, std::vector<RichRun>& runs,
                   std::vector<std::size_t>& lineEnds) {
  Builder out(runs, lineEnds);
  Style style;
  style.size = baseSize;
  style.bold = baseBold;
  // Each closing tag restores what its own kind of opening tag replaced; the others stay open.
  std::vector<float> sizes;
  std::vector<bool> bolds;
  std::vector<std::pair<bool, Colour>> colors;
  std::vector<std::string> links;

  std::size_t textStart = 0;
  std::size_t i = 0;
  auto flush = [&](std::size_t end) { out.AddText(markup.substr(textStart, end - textStart), style); };
  while (i < markup.size()) {
    const char c = markup[i];
    if (c == '\n') {
      flush(i);
      out.NewLine();
      textStart = ++i;
      continue;
    }
    if (c != '<') {
      ++i;
      continue;
    }
    const std::size_t close = markup.find('>', i + 1);
    // With no closing bracket ahead, no later tag can be complete either, so the rest goes out as
    // text in the last flush.
    if (close == std::string_view::npos) break;
    const std::string_view tag = markup.substr(i + 1, close - i - 1);
    bool known = true;
    // Applying a tag only after the text before it was flushed keeps that text in its own style.
    auto apply = [&](auto change) {
      flush(i);
      change();
    };
    if (tag == "br") {
      apply([&] { out.NewLine(); });
    } else if (tag == "b") {
      apply([&] { bolds.push_back(style.bold); style.bold = true; });
    } else if (tag == "/b") {
      apply([&] { if (!bolds.empty()) { style.bold = bolds.back(); bolds.pop_back(); } });
    } else if (tag == "/size") {
      apply([&] { if (!sizes.empty()) { style.size = sizes.back(); sizes.pop_back(); } });
    } else if (tag == "/color") {
      apply([&] {
        if (!colors.empty()) {
          style.hasColor = colors.back().first;
          style.color = colors.back().second;
          colors.pop_back();
        }
      });
    } else if (tag == "/link") {
      apply([&] { if (!links.empty()) { style.link = links.back(); links.pop_back(); } });
    } else if (auto v = ValueAfter(tag, "size=")) {
      if (auto size = ParseNumber(*v)) {
        apply([&] { sizes.push_back(style.size); style.size = *size; });
      } else {
        known = false;
      }
    } else if (auto v = ValueAfter(tag, "color=")) {
      if (auto colour = ParseColour(*v)) {
        apply([&] {
          colors.emplace_back(style.hasColor, style.color);
          style.hasColor = true;
          style.color = *colour;
        });
      } else {
        known = false;
      }
    } else if (auto v = ValueAfter(tag, "link=")) {
      std::string_view id = *v;
      if (id.size() >= 2 && id.front() == '"' && id.back() == '"') id = id.substr(1, id.size() - 2);
      apply([&] { links.push_back(style.link); style.link = std::string(id); });
    } else if (auto v = ValueAfter(tag, "sprite=")) {
      int number = 0;
      const auto [end, error] = std::from_chars(v->data(), v->data() + v->size(), number);
      if (error == std::errc() && end == v->data() + v->size()) {
        apply([&] {
          // A whole number without an icon uses up the tag and draws nothing, while a value that
          // is not a whole number leaves the tag visible as text.
          const VectorSprite sprite = SpriteOf(number);
          if (sprite != VectorSprite::None) out.AddSprite(sprite, style);
        });
      } else {
        known = false;
      }
    } else {
      known = false;
    }
    if (known) {
      i = close + 1;
      textStart = i;
    } else {
      // Steps over the opening bracket alone, so a real tag that begins before the same closing
      // bracket is still found. The start of the pending text stays put, which makes the bracket
      // part of it.
      ++i;  // shown as text, '<' and all
    }
  }
  flush(markup.size());
  out.Finish();
}

std::string PlainText(std::string_view markup) {
  std::string plain;
  bool firstLine = true;
  // The base size of 1 has no effect here, as only the text is read; icon runs have empty text and
  // add nothing.
  for (const RichLine& line : ParseRichText(markup, 1)) {
    if (!firstLine) plain += '\n';
    firstLine = false;
    for (const RichRun& run : line.runs) plain += run.text;
  }
  return plain;
}

// The inverse of SpriteOf for the icons that have a number; the two switches must change together.
int SpriteNumber(VectorSprite sprite) {
  switch (sprite) {
    case VectorSprite::Coin: return 0;
    case VectorSprite::Gem: return 1;
    default: return -1;
  }
}

}  // namespace omnibus
