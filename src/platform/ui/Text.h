#pragma once
// A label. Its text is rich-text markup (RichText.h) unless `richText` is off.

#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <string>
#include <vector>

namespace omnibus {

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

/// Which of the window's two faces draws the label: the rounded Latin face or the Chinese one.
/// Both carry the other's glyphs as a fallback, so a label never shows a missing glyph.
enum class FontFace { Latin, Chinese };

/// Where a link of the label was drawn last frame: canvas units.
struct LinkBox {
  UiRect rect;
  std::string link;
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 40;          ///< Canvas units. [Limit: > 0]
  bool bold = false;
  bool richText = true;
  TextAlign align = TextAlign::Center;
  TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
  FontFace font = FontFace::Latin;
  /// Shrinks the text to fit the rectangle when it is too wide (never grows it).
  bool bestFit = true;
  /// An outline of this many canvas units, for text that sits on the world. [Limit: >= 0]
  float outlineWidth = 0;
  Colour outlineColor{0.1f, 0.1f, 0.15f, 1};
  /// A drop shadow this many canvas units below the text; 0 for none.
  float shadow = 0;

  Text() { raycastTarget = false; }

  /// Filled by the renderer as it draws the label; empty when not drawn (headless).
  std::vector<LinkBox> linkBoxes;

  /// The link drawn under `canvasPoint`, or empty.
  std::string LinkAt(Vector2 canvasPoint) const;
};

}  // namespace omnibus
