#pragma once
// The rich-text markup of labels: "<sprite=N>" inline icons (0 the coin, 1 the gem),
// "<size=N>" ... "</size>" in canvas units, "<b>" ... "</b>", "<color=#RRGGBB>" or
// "<color=#RRGGBBAA>" ... "</color>", '<link="id">' ... "</link>", and line breaks ('\n' or
// "<br>"). Anything else that looks like a tag is shown as text, as the label would.

#include "platform/core/Colour.h"
#include "platform/ui/VectorSprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

struct RichRun {
  std::string text;                          ///< UTF-8; empty for an icon.
  VectorSprite sprite = VectorSprite::None;  ///< An inline icon instead of text.
  float size = 0;                            ///< Canvas units.
  bool bold = false;
  bool hasColor = false;                     ///< The label's colour unless set.
  Colour color;
  std::string link;                          ///< The link identifier; empty outside links.
};

/// One line of runs; an empty line keeps the height of `baseSize`.
struct RichLine {
  std::vector<RichRun> runs;
};

/// Splits `markup` into lines of runs. Sizes start at `baseSize`; unknown sprite numbers are
/// dropped; unbalanced closing tags are ignored.
std::vector<RichLine> ParseRichText(std::string_view markup, float baseSize, bool baseBold = false);
/// The same as one line's runs after another into `runs`, with `lineEnds` (runs: where each line
/// ends). Both are written over in place, so a label parsed again whenever its text changes keeps
/// their storage and, for texts no longer than before, allocates nothing.
void ParseRichText(std::string_view markup, float baseSize, bool baseBold, std::vector<RichRun>& runs,
                   std::vector<std::size_t>& lineEnds);

/// The text without any markup, icons dropped and lines joined with '\n': what `expect` compares
/// in the window tests and what the font coverage check reads.
std::string PlainText(std::string_view markup);

/// The sprite number of an icon: 0 Coin, 1 Gem; -1 for the others.
int SpriteNumber(VectorSprite sprite);

}  // namespace omnibus
