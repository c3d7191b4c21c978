#pragma once
// Where a label's characters go: its text (rich or plain) broken into lines of runs, each run
// placed, shrunk to fit when the label asks, measured with the game's own font metrics
// (FontMetrics.h). The window draws from this layout and a headless run reads the same one, so
// both agree on where every line breaks.
//
// With Text::wordWrap, lines break at spaces in Latin text (a word wider than the line breaks
// after its last '/' that fits, else between characters) and between the characters of Chinese
// text, never before closing punctuation nor after opening punctuation; markup carries across a
// break; explicit line breaks still break; and a wrapped text too tall for its rectangle shrinks
// and is wrapped again at the smaller size until it fits.

#include "platform/ui/FontMetrics.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

/// Lines sit this many font sizes apart.
inline constexpr float kTextLineSpacing = 1.12f;
/// The top of a glyph box to its baseline, as a share of the size; lines up runs of mixed sizes.
inline constexpr float kTextAscent = 0.8f;
/// An inline icon's advance, as a share of its size (it keeps a little room either side).
inline constexpr float kTextIconAdvance = 1.12f;
/// Best fit never shrinks a text below this share of its asked size; a rectangle too small even
/// for that lets the text overflow.
inline constexpr float kTextMinFitScale = 0.05f;
/// Font sizes are held to this range, so a broken size still lays out. Canvas units.
inline constexpr float kTextMinFontSize = 1;
inline constexpr float kTextMaxFontSize = 4096;

/// A stretch of one run on one line. Offsets are in the label's own units (canvas units before
/// the scale of the widget and its parents: multiply by RectTransform::canvasScale().y for canvas
/// units) from the rectangle's top-left corner, x to the right and y downwards.
struct TextPiece {
  std::uint32_t run = 0;    ///< Index into TextLayout::runs.
  std::uint32_t begin = 0;  ///< Bytes of the run's text drawn here; both 0 for an icon.
  std::uint32_t end = 0;
  float x = 0;              ///< Left edge.
  float top = 0;            ///< Top of the glyph box (the baseline sits kTextAscent × size below).
  float size = 0;           ///< Font size after best fit. [> 0]
  float width = 0;
};

struct TextLine {
  std::uint32_t firstPiece = 0;
  std::uint32_t pieceCount = 0;
  float top = 0;        ///< Top of the line, with its share of the spacing.
  float size = 0;       ///< Its biggest run's size after best fit (the base size when empty).
  float width = 0;      ///< Without the spaces at a wrap.
  bool wrapped = false; ///< Ends where the text was wrapped, not at a line break or the end.
};

struct TextLayout {
  std::vector<RichRun> runs;  ///< The parsed text: one line's runs after another.
  std::vector<TextPiece> pieces;
  std::vector<TextLine> lines;
  float scale = 1;            ///< Best fit's share of the asked sizes. [kTextMinFitScale to 1]
  float width = 0;            ///< The widest line.
  float height = 0;           ///< Every line with its spacing.
  /// Measured by the documented estimate because the font files could not be read.
  bool estimated = false;

  /// The bytes of a piece's run drawn by the piece (empty for an icon).
  std::string_view TextOf(const TextPiece& piece) const {
    return std::string_view(runs[piece.run].text).substr(piece.begin, piece.end - piece.begin);
  }
  /// A line's characters without markup, icons dropped.
  std::string LineText(std::size_t line) const;
  /// Every line's characters joined with '\n': where the lines break.
  std::string WrappedText() const;
};

/// The layout of `text` in its own RectTransform's rectangle; a label without one is laid out
/// around a point, neither wrapped nor fitted. Never throws and never fails: a broken size or
/// rectangle is laid out as the nearest sane one. Cached on the label: laying out an unchanged
/// label again costs a comparison and allocates nothing. The reference holds until the label is
/// laid out again.
const TextLayout& LayOutText(const Text& text);
/// The same in a rectangle of `box` (width, height) in the label's own units, measured with
/// `metrics` (which must outlive the label's cache).
const TextLayout& LayOutText(const Text& text, Vector2 box, const FontMetrics& metrics = FontMetrics::Shared());

/// The label's rectangle in its own units: its canvas rectangle's size divided by its scale.
Vector2 TextBox(const RectTransform& rect);

}  // namespace omnibus
