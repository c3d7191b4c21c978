/*
 * Derives the camera size from one configured length on waking, then caches the visible extent and
 * anchors; they stay as computed until ComputeResolution is called again, even if the camera
 * moves.
 */
#include "simulation/camera/ViewportHandler.h"

#include "platform/camera/Camera.h"

#include <stdexcept>

namespace omnibus {

void ViewportHandler::Awake() {
  camera = gameObject().GetComponent<Camera>();
  if (camera == nullptr) throw std::logic_error("ViewportHandler: its object needs a Camera");
  Instance = this;
  ComputeResolution();
}

void ViewportHandler::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void ViewportHandler::ComputeResolution() {
  const float aspect = camera->aspect();
  // With UnitsSize 20 and aspect 2, Landscape gives size 5, so the view is 10 high and 20 wide.
  camera->orthographicSize = constraint == Constraint::Landscape ? UnitsSize / aspect / 2 : UnitsSize / 2;
  _height = 2 * camera->orthographicSize;
  _width = _height * aspect;

  const Vector3 at = camera->transform().position();
  const float left = at.x - _width / 2;
  const float right = at.x + _width / 2;
  const float bottom = at.y - _height / 2;
  const float top = at.y + _height / 2;
  _bl = {left, bottom, 0};
  _bc = {at.x, bottom, 0};
  _br = {right, bottom, 0};
  _ml = {left, at.y, 0};
  _mc = {at.x, at.y, 0};
  _mr = {right, at.y, 0};
  _tl = {left, top, 0};
  _tc = {at.x, top, 0};
  _tr = {right, top, 0};
}

}  // namespace omnibus
