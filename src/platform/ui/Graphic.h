#pragma once
// What every visible widget shares: a colour and whether it catches the pointer.

#include "platform/core/Colour.h"
#include "platform/core/Component.h"

namespace omnibus {

class Graphic : public Component {
 public:
  bool enabled = true;
  Colour color;
  /// A press on it stops here and never reaches the widgets below or the world.
  bool raycastTarget = true;

 protected:
  Graphic() = default;
};

}  // namespace omnibus
