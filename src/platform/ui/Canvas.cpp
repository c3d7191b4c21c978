/*
 * Converts pixels and world points to canvas units with one uniform scale. Each call works the
 * scale out again from the current screen size, so stored results go stale when that changes.
 * CanvasOf is separate: it climbs the parents.
 */
#include "platform/ui/Canvas.h"

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"

#include <algorithm>

namespace omnibus {

float Canvas::scaleFactor() const {
  // The smaller ratio wins: at 1080 x 2400 it is min(1, 1.25) = 1, leaving 480 units of extra
  // height.
  return std::min(static_cast<float>(Screen::width()) / referenceResolution.x,
                  static_cast<float>(Screen::height()) / referenceResolution.y);
}

UiRect Canvas::rootRect() const {
  const float scale = scaleFactor();
  return {0, 0, Screen::width() / scale, Screen::height() / scale};
}

Vector2 Canvas::ScreenToCanvas(Vector2 pixels) const {
  const float scale = scaleFactor();
  return {pixels.x / scale, pixels.y / scale};
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasPoint) const {
  const float scale = scaleFactor();
  return {canvasPoint.x * scale, canvasPoint.y * scale};
}

CanvasPoint Canvas::WorldToCanvas(const Camera& camera, Vector3 world) const {
  const Vector3 screen = camera.WorldToScreenPoint(world);
  // Depth exactly 0 counts as not in front.
  return {ScreenToCanvas({screen.x, screen.y}), screen.z > 0};
}

Canvas* CanvasOf(const GameObject& object) {
  for (const Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
    if (Canvas* canvas = t->gameObject().GetComponent<Canvas>()) return canvas;
  }
  return nullptr;
}

}  // namespace omnibus
