/*
 * Turns pointer input into a rig position and a camera size, then confines both. Update converts a
 * press into a ground point and moves the rig so that point returns under the pointer, or changes
 * the size from pinch and wheel. ClampPosition ends each update, even when the pointer is outside
 * PanRect, so a changed window shape is picked up without input.
 */
#include "simulation/camera/PanZoom.h"

#include "platform/camera/Camera.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace omnibus {

namespace {

/// A ray this close to level meets the ground too far off to hold on to.
constexpr float kLevelRay = 1e-4f;

}  // namespace

Camera& PanZoom::View() const {
  if (cam == nullptr) throw std::logic_error("PanZoom: set cam to the camera to zoom before activating");
  return *cam;
}

void PanZoom::Awake() {
  Camera& view = View();
  initialAspect = view.aspect();
  // The bounds are widened for the size the camera was given beforehand, before the starting zoom
  // below replaces it.
  height = 2 * view.orthographicSize;
  width = height * view.aspect();
  // The bounds always contain at least the starting view.
  if (MinX > -width / 2) MinX = -width / 2;
  if (MaxX < width / 2) MaxX = width / 2;
  if (MaxY < height / 2) MaxY = height / 2;
  if (MinY > -height / 2) MinY = -height / 2;
  view.orthographicSize = zoomOutMax * 4 / 5;
}

void PanZoom::Update() {
  const Vector3 pointer = Input::mousePosition();
  if (PanRect.Contains(pointer)) {
    if (Input::GetMouseButtonDown(0)) touchStart = GroundPoint(pointer);
    if (Input::touchCount() == 2) {
      const Touch first = Input::GetTouch(0);
      const Touch second = Input::GetTouch(1);
      const float before = Vector3::Distance(first.position - first.deltaPosition,
                                             second.position - second.deltaPosition);
      const float now = Vector3::Distance(first.position, second.position);
      zoom((now - before) * kPinchFactor);
    } else if (Input::GetMouseButton(0)) {
      // If the press began over x = 3 and the pointer now meets the ground at x = 5, the rig moves
      // by −2, which puts x = 3 back under it.
      const Vector3 drag = touchStart - GroundPoint(pointer);
      transform().SetPosition(transform().position() + Vector3{drag.x, 0, drag.z});
      ClampPosition();
    }
    zoom(Input::GetAxis("Mouse ScrollWheel"));
  }
  ClampPosition();
}

Vector3 PanZoom::GroundPoint(Vector3 pointer) const {
  const Camera& view = View();
  const Ray ray = view.ScreenPointToRay(pointer);
  if (std::abs(ray.direction.y) < kLevelRay) return view.ScreenToWorldPoint(pointer);
  // Solves origin.y + t × direction.y = groundHeight: from height 10 with direction.y −0.5 and
  // ground 0, t is 20.
  return ray.GetPoint((groundHeight - ray.origin.y) / ray.direction.y);
}

void PanZoom::zoom(float increment) {
  Camera& view = View();
  view.orthographicSize = std::clamp(view.orthographicSize - increment, zoomOutMin, zoomOutMax);
}

void PanZoom::ClampPosition() {
  Camera& view = View();
  const float aspect = view.aspect();
  // In a world 20 wide with aspect 2, the size is held to 5, as the view is then 2 × 5 × 2 = 20
  // wide. The infinite defaults impose no limit.
  view.orthographicSize = std::min(view.orthographicSize, (WorldMaxX - WorldMinX) / (2 * aspect));
  height = 2 * view.orthographicSize;
  width = height * aspect;
  if (aspect != initialAspect) {
    MinX = -zoomOutMax * aspect;
    MaxX = zoomOutMax * aspect;
    initialAspect = aspect;
  }
  const float minX = std::max(MinX, WorldMinX);
  const float maxX = std::min(MaxX, WorldMaxX);
  Vector3 position = transform().position();
  // The lower bound is tested first, so a view wider than the bounds sits on the lower edge.
  if (position.x < minX + width / 2) {
    position.x = minX + width / 2;
  } else if (position.x > maxX - width / 2) {
    position.x = maxX - width / 2;
  }
  if (position.z < MinY + height / 2) {
    position.z = MinY + height / 2;
  } else if (position.z > MaxY - height / 2) {
    position.z = MaxY - height / 2;
  }
  transform().SetPosition(position);
}

}  // namespace omnibus
