#include "platform/ui/Text.h"

namespace omnibus {

std::string Text::LinkAt(Vector2 canvasPoint) const {
  for (const LinkBox& box : linkBoxes) {
    if (box.rect.Contains(canvasPoint)) return box.link;
  }
  return {};
}

}  // namespace omnibus
