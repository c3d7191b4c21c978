#include "simulation/input/WorldTaps.h"

#include "platform/camera/Camera.h"
#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace omnibus {

namespace {

float Axis(Vector3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

}  // namespace

std::optional<float> WorldTaps::Entry(const Target& target, const Ray& ray) {
  // In the object's own units the box is axis-aligned; a point t along the world ray is t along
  // the local one too, because the local ray is the image of the unit step.
  const Transform& transform = target.object->transform();
  const Vector3 origin = transform.InverseTransformPoint(ray.origin);
  const Vector3 step = transform.InverseTransformPoint(ray.origin + ray.direction) - origin;
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    const float low = Axis(target.center, axis) - Axis(target.size, axis) / 2;
    const float high = Axis(target.center, axis) + Axis(target.size, axis) / 2;
    const float from = Axis(origin, axis);
    const float along = Axis(step, axis);
    if (along == 0) {
      if (from < low || from > high) return std::nullopt;
      continue;
    }
    float near = (low - from) / along;
    float far = (high - from) / along;
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
  }
  if (enter > leave || enter < 0) return std::nullopt;
  return enter;
}

void WorldTaps::Update() {
  const Vector3 pointer = Input::mousePosition();
  if (Input::GetMouseButtonDown(0)) {
    pressing_ = true;
    pressedAt_ = pointer;
  }
  // A second finger makes it a pinch, and a press that wandered is a drag of the view.
  if (Input::touchCount() > 1) pressing_ = false;
  if (pressing_ && Vector3::Distance(pointer, pressedAt_) > kSlop * static_cast<float>(Screen::height())) {
    pressing_ = false;
  }
  if (Input::GetMouseButtonUp(0)) {
    if (pressing_) TapAt(pointer);
    pressing_ = false;
  }
}

void WorldTaps::TapAt(Vector3 pixels) {
  Camera* view = cam != nullptr ? cam : Camera::main();
  if (view == nullptr) return;
  const Ray ray = view->ScreenPointToRay(pixels);
  const Target* nearest = nullptr;
  float nearestDistance = std::numeric_limits<float>::infinity();
  for (const Target& target : targets) {
    if (!target.object->activeInHierarchy()) continue;
    const std::optional<float> distance = Entry(target, ray);
    if (distance && *distance < nearestDistance) {
      nearest = &target;
      nearestDistance = *distance;
    }
  }
  if (nearest != nullptr) nearest->onTap();
}

}  // namespace omnibus
