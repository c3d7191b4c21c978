#pragma once
// A screen-space canvas: the root of a tree of widgets, laid out at a reference resolution and
// scaled to the window so that the whole reference area fits (the longer side may show more).

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace omnibus {

class Camera;
class GameObject;

/// Where a point of the world shows on a canvas.
struct CanvasPoint {
  Vector2 point;  ///< Canvas units; meaningless when not `inFront`.
  bool inFront = false;  ///< In front of the camera (beyond its position along the view axis).
};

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
  /// Where `world` appears through `camera` (which fills the same screen), in canvas units.
  CanvasPoint WorldToCanvas(const Camera& camera, Vector3 world) const;
};

/// The canvas `object` is drawn on: its own, or its nearest ancestor's; nullptr when none.
Canvas* CanvasOf(const GameObject& object);


}  // namespace omnibus
