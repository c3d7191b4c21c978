/*
 * Sets up labels and finds the link under a point, the earliest box winning.
 */
#include "platform/ui/Text.h"

#include "platform/ui/TextLayoutCache.h"

namespace omnibus {

Text::Text() { raycastTarget = false; }

// Defined here because unique_ptr needs the complete TextLayoutCache to delete it.
Text::~Text() = default;

std::string Text::LinkAt(Vector2 canvasPoint) const {
  for (const LinkBox& box : linkBoxes) {
    if (box.rect.Contains(canvasPoint)) return box.link;
  }
  return {};
}

}  // namespace omnibus
