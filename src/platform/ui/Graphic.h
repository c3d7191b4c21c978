#pragma once
// What every visible widget shares: a colour, its own on/off switch and whether it catches the
// pointer.

#include "platform/core/Colour.h"
#include "platform/core/Component.h"

namespace omnibus {

class Graphic : public Component {
 public:
  Colour color;
  /// Off: not drawn and catches no pointer, while its object (and its children) stay active.
  bool enabled = true;
  /// A press on it stops here and never reaches the widgets below or the world.
  bool raycastTarget = true;

 protected:
  Graphic() = default;
};

}  // namespace omnibus
