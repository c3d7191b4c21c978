#pragma once
// Keeps a widget on a point of the world as the camera pans and zooms: a building's button on
// its pad, a speech bubble over a head, coins rising from the station. The widget is placed once
// a frame after every Update (so after the camera has moved), and at once by Place().

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/ui/RectTransform.h"

namespace omnibus {

class Camera;
class Transform;

class WorldAnchor : public Behaviour {
 public:
  /// The point followed is this transform's world position plus `worldOffset`, or `worldOffset`
  /// alone when empty. Must outlive the anchor (or be cleared first).
  Transform* target = nullptr;
  Vector3 worldOffset;  ///< World units.
  /// Added on the canvas, so a bubble sits above the head it belongs to. Canvas units.
  Vector2 canvasOffset;
  /// The camera looked through; Camera::main() when empty. Must outlive the anchor.
  Camera* camera = nullptr;

  /// Puts the widget's pivot on the point now. False, leaving the widget where it was, when
  /// there is no camera, canvas or RectTransform, or the point lies behind the camera.
  bool Place();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace omnibus
