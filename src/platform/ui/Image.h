#pragma once
// A filled rectangle or picture. With `filled`, only the first `fillAmount` of it (from the
// left) is drawn: the fill of a progress bar.

#include "platform/ui/Graphic.h"
#include "platform/ui/VectorSprite.h"

namespace omnibus {

class Image : public Graphic {
 public:
  VectorSprite sprite = VectorSprite::None;
  /// Canvas units; a radius of half the smaller side makes a pill or a disc. [Limit: >= 0]
  float cornerRadius = 0;
  bool filled = false;
  float fillAmount = 1;        ///< Used when `filled`. [Limit: 0 to 1]
  /// Keep the picture's own proportions inside the rectangle, centred.
  bool preserveAspect = false;
  /// A soft drop shadow this many canvas units below; 0 for none. [Limit: >= 0]
  float shadow = 0;
  Colour outlineColor{0, 0, 0, 0};
  float outlineWidth = 0;      ///< Canvas units. [Limit: >= 0]
};

}  // namespace omnibus
