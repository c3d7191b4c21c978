#pragma once
// Clips what is drawn on its object and below it to the object's rectangle, and keeps the
// pointer from reaching the parts clipped away. Masks inside masks clip to the overlap of their
// rectangles. The viewport of a scroll view carries one (ScrollRect.h).

#include "platform/core/Component.h"

namespace omnibus {

class RectMask : public Component {};

}  // namespace omnibus
