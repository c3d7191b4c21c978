#pragma once
// A screen-space canvas: the root of a tree of widgets, laid out at a reference resolution and
// scaled to the window so that the whole reference area fits (the longer side may show more).

#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace omnibus {

class GameObject;

class Canvas : public Component {
 public:
  /// The size the widgets are laid out for: a portrait phone. Canvas units. [Limit: > 0]
  Vector2 referenceResolution{1080, 1920};
  /// Canvases draw in ascending order (later on top); equal orders draw in creation order.
  int sortingOrder = 0;

  /// Screen pixels per canvas unit: min(screen width / reference width, screen height /
  /// reference height), with Screen.h's size.
  float scaleFactor() const;
  /// The whole screen in canvas units: (0, 0, screen width / scale, screen height / scale).
  UiRect rootRect() const;

  /// Screen pixels (origin bottom-left, y up) to canvas units, and back.
  Vector2 ScreenToCanvas(Vector2 pixels) const;
  Vector2 CanvasToScreen(Vector2 canvasPoint) const;
};

/// The canvas `object` is drawn on: its own, or its nearest ancestor's; nullptr when none.
Canvas* CanvasOf(const GameObject& object);


}  // namespace omnibus
