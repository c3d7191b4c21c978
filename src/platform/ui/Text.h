#pragma once
// A label. Its text is rich-text markup (RichText.h) unless `richText` is off.

#include "platform/ui/FontFaces.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

#include <memory>
#include <string>
#include <vector>

namespace omnibus {

class FontMetrics;
class TextLayoutCache;
struct TextLayout;

enum class TextAlign { Left, Center, Right };
enum class TextVerticalAlign { Top, Middle, Bottom };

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
  /// Shrinks the text to fit the rectangle when it is too wide or, wrapped, too tall (never grows
  /// it).
  bool bestFit = true;
  /// Breaks lines that are wider than the rectangle (TextLayout.h says where).
  bool wordWrap = false;
  /// An outline of this many canvas units, for text that sits on the world. [Limit: >= 0]
  float outlineWidth = 0;
  Colour outlineColor{0.1f, 0.1f, 0.15f, 1};
  /// A drop shadow this many canvas units below the text; 0 for none.
  float shadow = 0;

  Text();
  ~Text() override;

  /// Filled by the renderer as it draws the label; empty when not drawn (headless).
  std::vector<LinkBox> linkBoxes;

  /// The link drawn under `canvasPoint`, or empty.
  std::string LinkAt(Vector2 canvasPoint) const;

 private:
  friend const TextLayout& LayOutText(const Text&, Vector2, const FontMetrics&);
  /// The last layout and what it was made from (TextLayout.cpp).
  mutable std::unique_ptr<TextLayoutCache> layoutCache_;
};

}  // namespace omnibus
