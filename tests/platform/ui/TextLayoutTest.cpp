// Where a label's lines break and how it shrinks to fit, measured with the estimate the layout
// falls back to without font files (an ASCII character half the pixel size wide, any other the
// whole size), so the cases read in whole characters; and with the game's own font files.

#include "UiFixture.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

namespace omnibus::test {
namespace {

/// At this size an estimated ASCII character is 32 units wide and a Chinese one 64.
constexpr float kSize = 64;
constexpr float kLatin = kSize * 0.5f;
constexpr float kChinese = kSize;

const FontMetrics& Estimate() {
  static const FontMetrics metrics(FontFiles{"/nonexistent/a.ttf", "/nonexistent/b.ttf", "/nonexistent/c.ttc"});
  return metrics;
}

struct Label {
  UiScene scene;
  Text& text = scene.Widget("Label", scene.canvasObject, {540, 960}, {400, 400}).AddComponent<Text>();

  Label(std::string markup, bool wrap = true) {
    text.text = std::move(markup);
    text.fontSize = kSize;
    text.wordWrap = wrap;
    text.bestFit = false;
  }
  const TextLayout& In(Vector2 box) { return LayOutText(text, box, Estimate()); }
};

/// The lines as "a / b", icons as {N}, with each piece's style where it is not the label's.
std::string Describe(const TextLayout& layout, bool styles = false) {
  std::ostringstream out;
  for (std::size_t i = 0; i < layout.lines.size(); ++i) {
    if (i > 0) out << " / ";
    const TextLine& line = layout.lines[i];
    for (std::uint32_t p = line.firstPiece; p < line.firstPiece + line.pieceCount; ++p) {
      const TextPiece& piece = layout.pieces[p];
      const RichRun& run = layout.runs[piece.run];
      if (run.sprite != VectorSprite::None) {
        out << '{' << SpriteNumber(run.sprite) << '}';
      } else {
        out << layout.TextOf(piece);
      }
      if (!styles) continue;
      if (run.bold) out << "<b>";
      if (run.hasColor) out << "<c" << static_cast<int>(run.color.r * 255) << '>';
      if (!run.link.empty()) out << "<@" << run.link << '>';
      if (run.size != kSize) out << "<s" << run.size << '>';
    }
  }
  return out.str();
}

TEST(TextLayout, WrapsWhereTheLineIsFull) {
  struct Case {
    const char* what;
    const char* markup;
    float width;
    const char* lines;
    bool fits = true;  ///< Every line within the width.
  };
  const Case cases[] = {
      {"Latin at spaces", "one two three four", 10 * kLatin, "one two / three four"},
      {"spaces at a break are dropped", "one   two", 4 * kLatin, "one / two"},
      {"a long word between characters", "abcdefghijklmnop", 10 * kLatin, "abcdefghij / klmnop"},
      {"a long word on a line of its own", "go abcdefghijklmnop", 10 * kLatin, "go / abcdefghij / klmnop"},
      {"a long path after its slashes", "kept as /data/omnibus/userData/default.dat", 10 * kLatin,
       "kept as / /data/ / omnibus/ / userData/ / default.da / t"},
      {"Chinese between characters", "我们的公交车站很大", 5 * kChinese, "我们的公交 / 车站很大"},
      {"no closing mark first on a line", "你好世界啊，我们", 5 * kChinese, "你好世界 / 啊，我们"},
      {"no closing marks first, in a row", "好啊！？）", 4 * kChinese, "好 / 啊！？）"},
      {"no opening mark last on a line", "买一个（大）车站", 5 * kChinese, "买一个 / （大）车站"},
      {"Latin inside Chinese stays whole", "每分钟收入100金币", 6 * kChinese, "每分钟收入 / 100金币"},
      {"icons belong to their word", "Buy <sprite=1>50 now", 10 * kLatin, "Buy {1}50 / now"},
      {"explicit breaks still break", "one\ntwo three<br>four five six", 9 * kLatin, "one / two three / four five / six"},
      {"an empty line stays", "one\n\ntwo", 3 * kLatin, "one /  / two"},
      {"a line that fits is kept", "one two", 7 * kLatin, "one two"},
      {"a character wider than the line still shows", "我的", kLatin, "我 / 的", false},
  };
  for (const Case& c : cases) {
    Label label(c.markup);
    const TextLayout& layout = label.In({c.width, 1000});
    EXPECT_EQ(Describe(layout), c.lines) << c.what;
    if (!c.fits) continue;
    for (const TextLine& line : layout.lines) EXPECT_LE(line.width, c.width + 1e-3f) << c.what;
  }
}

TEST(TextLayout, MarkupCarriesAcrossABreak) {
  Label label("<b>one two</b> three <color=#FF0000><link=\"terms\">four <size=32>five</size></link></color>");
  const TextLayout& layout = label.In({10 * kLatin, 1000});
  EXPECT_EQ(Describe(layout, true),
            "one two<b> / three four<c255><@terms> / five<c255><@terms><s32>");
  // A line is as tall as its biggest run: the last line is half the size.
  ASSERT_EQ(layout.lines.size(), 3u);
  EXPECT_FLOAT_EQ(layout.lines[2].size, 32);
  EXPECT_FLOAT_EQ(layout.lines[2].top - layout.lines[1].top, kSize * kTextLineSpacing);
}

TEST(TextLayout, WrappedTextShrinksUntilItFits) {
  // Nineteen characters: two lines at full size, one at about half (two lines at half are too tall).
  Label label("aaaa bbbb cccc dddd");
  label.text.bestFit = true;
  const Vector2 box{10 * kLatin, kSize};
  const TextLayout& layout = label.In(box);
  EXPECT_EQ(Describe(layout), "aaaa bbbb cccc dddd");
  EXPECT_LE(layout.width, box.x + 1e-3f);
  EXPECT_GT(layout.scale, 0.52f);
  EXPECT_LE(layout.scale, 10.0f / 19);

  // Not fitted, it keeps its size and runs out of the rectangle.
  label.text.bestFit = false;
  EXPECT_EQ(Describe(label.In(box)), "aaaa bbbb / cccc dddd");
  EXPECT_EQ(label.In(box).scale, 1);

  // Unwrapped, best fit shrinks the widest line to the width as it always did.
  label.text.bestFit = true;
  label.text.wordWrap = false;
  EXPECT_FLOAT_EQ(label.In({19 * kLatin / 2, 1000}).scale, 0.5f);
}

TEST(TextLayout, BrokenSizesAndRectanglesStillLayOut) {
  struct Case {
    const char* what;
    const char* markup;
    float fontSize;
    Vector2 box;
  };
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  const Case cases[] = {
      {"no width", "some words here", kSize, {0, 100}},
      {"no room at all", "some words here", kSize, {0, 0}},
      {"a negative box", "words", kSize, {-50, -50}},
      {"a box of NaN", "words", kSize, {kNaN, kNaN}},
      {"an unbounded box", "words and more words", kSize, {kInfinity, kInfinity}},
      {"a size of zero", "words", 0, {100, 100}},
      {"a negative size", "words", -5, {100, 100}},
      {"a size of NaN", "words", kNaN, {100, 100}},
      {"an infinite size", "words", kInfinity, {100, 100}},
      {"an infinite size tag", "a <size=inf>b</size> c", kSize, {100, 100}},
      {"broken UTF-8", "ab\xC3\x28\xE2\x82 cd\xFF", kSize, {100, 100}},
  };
  for (const bool fit : {false, true}) {
    for (const Case& c : cases) {
      Label label(c.markup);
      label.text.fontSize = c.fontSize;
      label.text.bestFit = fit;
      const TextLayout& layout = label.In(c.box);
      EXPECT_FALSE(layout.pieces.empty()) << c.what;
      EXPECT_GE(layout.scale, kTextMinFitScale) << c.what;
      for (const TextPiece& piece : layout.pieces) {
        EXPECT_TRUE(piece.size >= kTextMinFontSize * kTextMinFitScale && std::isfinite(piece.size)) << c.what;
        EXPECT_TRUE(std::isfinite(piece.x) && std::isfinite(piece.top) && std::isfinite(piece.width)) << c.what;
      }
    }
  }
}

TEST(TextLayout, AnUnchangedLabelKeepsItsLayoutAndAChangedOneIsLaidOutAgain) {
  Label label("one two three four");
  const TextLayout& first = label.In({10 * kLatin, 1000});
  const TextPiece* pieces = first.pieces.data();
  EXPECT_EQ(&label.In({10 * kLatin, 1000}), &first);
  EXPECT_EQ(label.In({10 * kLatin, 1000}).pieces.data(), pieces);  // nothing built again

  struct Change {
    const char* what;
    void (*apply)(Text&);
    const char* lines;
  };
  const Change changes[] = {
      {"text", [](Text& t) { t.text = "one two three"; }, "one two / three"},
      {"size", [](Text& t) { t.fontSize = kSize / 2; }, "one two three"},
      {"wrap", [](Text& t) { t.wordWrap = false; }, "one two three"},
      {"face", [](Text& t) { t.font = FontFace::Chinese; }, "one two three"},
  };
  for (const Change& change : changes) {
    change.apply(label.text);
    EXPECT_EQ(Describe(label.In({10 * kLatin, 1000})), change.lines) << change.what;
  }
  EXPECT_EQ(Describe(label.In({30 * kLatin, 1000})), "one two three");
}

TEST(TextLayout, ATextWrittenOverTheLastKeepsNothingOfIt) {
  // The label's runs are written over in place, so nothing of the earlier text may show through.
  const struct {
    const char* before;
    const char* after;
    bool rich;
    const char* lines;
  } cases[] = {
      {"<color=#FF0000><link=\"x\">red</link></color> and <b>bold</b>", "plain", true, "plain"},
      {"<color=#FF0000>red</color>\n<size=32>small</size>", "<b>one</b>", false, "<b>one</b>"},
      {"<sprite=0>12.3K", "<sprite=1>4", true, "{1}4"},
      {"a\nb\nc", "<size=32>d</size>", true, "d<s32>"},
  };
  for (const auto& c : cases) {
    Label label(c.before, false);
    label.In({1000, 1000});
    label.text.text = c.after;
    label.text.richText = c.rich;
    EXPECT_EQ(Describe(label.In({1000, 1000}), true), c.lines) << c.before << " then " << c.after;
  }
}

TEST(TextLayout, ALabelLaysOutInItsOwnRectangleWithTheGamesFonts) {
  Label label("Upgrade the station to carry more passengers");
  label.text.fontSize = 40;
  label.text.gameObject().GetComponent<RectTransform>()->sizeDelta = {300, 400};
  const TextLayout& layout = LayOutText(label.text);
  EXPECT_FALSE(layout.estimated) << "the font files are installed on this machine";
  EXPECT_GT(layout.lines.size(), 1u);
  for (const TextLine& line : layout.lines) EXPECT_LE(line.width, 300 + 1e-3f);
  // Read as one, the lines are the whole text.
  std::string joined = layout.WrappedText();
  std::replace(joined.begin(), joined.end(), '\n', ' ');
  EXPECT_EQ(joined, label.text.text);

  // Shrunk to half (a squash on click), it lays out in the same units: same breaks, same size.
  const std::string breaks = layout.WrappedText();
  label.text.gameObject().transform().localScale = {0.5f, 0.5f, 1};
  ASSERT_FLOAT_EQ(label.text.gameObject().GetComponent<RectTransform>()->canvasRect().width, 150);
  const TextLayout& squashed = LayOutText(label.text);
  EXPECT_EQ(squashed.WrappedText(), breaks);
  EXPECT_EQ(squashed.scale, 1);
}

TEST(TextLayout, WithoutFontFilesTheLayoutIsAnEstimateThatSaysSo) {
  EXPECT_TRUE(Estimate().estimated());
  EXPECT_NE(Estimate().problem().find("/nonexistent/"), std::string::npos) << Estimate().problem();
  Label label("Hello 世界");
  EXPECT_TRUE(label.In({1000, 1000}).estimated);
  EXPECT_FLOAT_EQ(label.In({1000, 1000}).width, 6 * kLatin + 2 * kChinese);
}

}  // namespace
}  // namespace omnibus::test
