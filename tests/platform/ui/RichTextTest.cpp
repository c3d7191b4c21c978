// The label markup: icons, sizes, bold, colours, links and line breaks.

#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

#include <sstream>

namespace omnibus {
namespace {

/// One line per RichLine, runs as [text] or {icon}, with their style when not the base one.
std::string Describe(const std::vector<RichLine>& lines) {
  std::ostringstream out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Written between lines only, so an empty line shows up as two separators with nothing between
    // them.
    if (i > 0) out << " / ";
    for (const RichRun& run : lines[i].runs) {
      if (run.sprite != VectorSprite::None) {
        out << "{" << SpriteNumber(run.sprite) << "}";
      } else {
        out << "[" << run.text << "]";
      }
      // 40 is the base size that the tests using this function pass to the parser; other sizes are
      // printed.
      if (run.size != 40) out << "s" << run.size;
      if (run.bold) out << "b";
      // Only red and alpha are printed; alpha 80 in hex is 128 / 255, hence the 0.501961 in the
      // table.
      if (run.hasColor) out << "c" << static_cast<int>(run.color.r * 255) << "," << run.color.a;
      if (!run.link.empty()) out << "@" << run.link;
    }
  }
  return out.str();
}

// The markup, its runs as Describe prints them, and the text left once tags and icons are taken
// out.
struct Case {
  const char* markup;
  const char* runs;
  const char* plain;
};

const std::vector<Case>& Cases() {
  // Besides plain use, the rows fix what odd input does: an unknown icon number vanishes, a
  // closing tag with no opening one is dropped, and an unknown or malformed tag stays as text.
  // Closing a nested size returns to the one around it, 20 to 60, not to the base.
  static const std::vector<Case> cases = {
      {"Plain", "[Plain]", "Plain"},
      {"<sprite=0> 1.5K", "{0}[ 1.5K]", " 1.5K"},
      {"Buy <sprite=1>5", "[Buy ]{1}[5]", "Buy 5"},
      {"<sprite=7>x", "[x]", "x"},
      {"You got\n<size=72>1.2M</size>\noffline earnings!", "[You got] / [1.2M]s72 / [offline earnings!]",
       "You got\n1.2M\noffline earnings!"},
      {"a<size=60>b<size=20>c</size>d</size>e", "[a][b]s60[c]s20[d]s60[e]", "abcde"},
      {"Earnings: <b><size=36><sprite=0> x", "[Earnings: ]{0}s36b[ x]s36b", "Earnings:  x"},
      {"<b>Bold</b> plain</b>", "[Bold]b[ plain]", "Bold plain"},
      {"<color=#FF0000>red</color><color=#00FF0080>half</color>", "[red]c255,1[half]c0,0.501961", "redhalf"},
      {"Read the <link=\"terms\">terms</link>.", "[Read the ][terms]@terms[.]", "Read the terms."},
      {"one<br>two\n\nfour", "[one] / [two] /  / [four]", "one\ntwo\n\nfour"},
      {"a <i>b</i> <size=big> c < d", "[a <i>b</i> <size=big> c < d]", "a <i>b</i> <size=big> c < d"},
      {"", "", ""},
  };
  return cases;
}

TEST(RichText, ParsesTheMarkup) {
  for (const Case& c : Cases()) {
    EXPECT_EQ(Describe(ParseRichText(c.markup, 40)), c.runs) << c.markup;
    EXPECT_EQ(PlainText(c.markup), c.plain) << c.markup;
  }
}

TEST(RichText, ParsingOverAnEarlierParseLeavesNothingOfIt) {
  // A label keeps its lists from one text to the next: every markup parsed over every other.
  for (const Case& before : Cases()) {
    for (const Case& c : Cases()) {
      std::vector<RichRun> runs;
      std::vector<std::size_t> lineEnds;
      ParseRichText(before.markup, 40, false, runs, lineEnds);
      // The same two lists go in again without being cleared here, so the parser itself has to
      // discard the earlier result.
      ParseRichText(c.markup, 40, false, runs, lineEnds);
      std::vector<RichLine> lines(lineEnds.size());
      // An entry of lineEnds is the index just past that line's last run. For "one<br>two\n\nfour"
      // the ends are 1, 2, 2, 3, and the repeated 2 is the empty line. The run index carries on
      // from line to line, so each run is taken once.
      for (std::size_t line = 0, run = 0; line < lineEnds.size(); ++line) {
        for (; run < lineEnds[line]; ++run) lines[line].runs.push_back(runs[run]);
      }
      // The last end must cover the whole list, with no stale runs behind it. Empty markup still
      // needs one line, or back() would have nothing to read.
      EXPECT_EQ(lineEnds.back(), runs.size());
      EXPECT_EQ(Describe(lines), c.runs) << before.markup << " then " << c.markup;
    }
  }
}

TEST(RichText, StartsFromTheLabelsStyle) {
  const std::vector<RichLine> lines = ParseRichText("a</b>", 50, true);
  // Both sizes are asserted before the indexing below relies on them.
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].runs.size(), 1u);
  EXPECT_EQ(lines[0].runs[0].size, 50);
  EXPECT_TRUE(lines[0].runs[0].bold);  // a closing tag without its opening one changes nothing
}

}  // namespace
}  // namespace omnibus
