/*
 * Converts between screen pixels and world points, and finds the main camera. Both directions
 * build a View from the camera's current fields and transform, so nothing is cached and a change
 * counts from the next call. Screen coordinates are first mapped to -1...1 across the view and
 * then scaled by its half extents. Constructors and destructors keep the list that main()
 * searches.
 */
#include "platform/camera/Camera.h"

#include "platform/camera/Screen.h"
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <vector>

namespace omnibus {

namespace {

// Every live camera in creation order; cameras belong to one World at a time, so one list
// serves whichever World is current.
std::vector<Camera*>& Cameras() {
  // A function-local static exists by the time the first camera registers, whatever the order of
  // static initialisation.
  static std::vector<Camera*> cameras;
  return cameras;
}

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

Camera::Camera() { Cameras().push_back(this); }

// std::erase keeps the remaining cameras in creation order, which main() relies on.
Camera::~Camera() { std::erase(Cameras(), this); }

int Camera::pixelWidth() const { return Screen::width(); }

int Camera::pixelHeight() const { return Screen::height(); }

float Camera::aspect() const {
  return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

namespace {

struct View {
  Vector3 eye;
  Vector3 right;
  Vector3 up;
  Vector3 forward;
  float halfHeight;  ///< Orthographic: world units. Perspective: per world unit of depth.
  float halfWidth;
};

// Checks only the field that the current projection uses. The negated tests also refuse NaN.
View ViewOf(const Camera& camera) {
  if (camera.orthographic && !(camera.orthographicSize > 0)) {
    throw std::invalid_argument("Camera '" + camera.gameObject().name +
                                "': orthographicSize must be > 0");
  }
  if (!camera.orthographic && !(camera.fieldOfView > 0 && camera.fieldOfView < 180)) {
    throw std::invalid_argument("Camera '" + camera.gameObject().name +
                                "': fieldOfView must be between 0 and 180 degrees");
  }
  const Transform& transform = camera.transform();
  const Quaternion rotation = transform.rotation();
  // Half the view angle in radians is degrees * pi / 360. A field of view of 60 gives tan(30°),
  // about 0.577 units of half height per unit of depth.
  const float halfHeight =
      camera.orthographic
          ? camera.orthographicSize
          : std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
  return {transform.position(), rotation * Vector3{1, 0, 0}, rotation * Vector3{0, 1, 0},
          rotation * Vector3{0, 0, 1}, halfHeight, halfHeight * camera.aspect()};
}

}  // namespace

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const View view = ViewOf(*this);
  // On a 540-pixel-wide screen, x = 0 gives -1, 270 gives 0 and 540 gives 1.
  const float u = screen.x / static_cast<float>(pixelWidth()) * 2 - 1;
  const float v = screen.y / static_cast<float>(pixelHeight()) * 2 - 1;
  // A perspective view widens in proportion to depth, while an orthographic one has the same
  // extents at every depth.
  const float scale = orthographic ? 1.0f : screen.z;
  return view.eye + view.forward * screen.z + view.right * (u * view.halfWidth * scale) +
         view.up * (v * view.halfHeight * scale);
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  const Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  if (orthographic) return {origin, ViewOf(*this).forward};
  // The near plane may sit at the eye, so the direction comes from a point one unit deep.
  const Vector3 deep = ScreenToWorldPoint({screen.x, screen.y, 1});
  return {origin, (deep - transform().position()).Normalized()};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const View view = ViewOf(*this);
  const Vector3 d = world - view.eye;
  // The dot products split the offset from the eye into parts along the view axes, undoing the sum
  // in ScreenToWorldPoint.
  const float depth = Dot(d, view.forward);
  const float scale = orthographic ? 1.0f : depth;
  const float u = Dot(d, view.right) / (view.halfWidth * scale);
  const float v = Dot(d, view.up) / (view.halfHeight * scale);
  // With orthographicSize 5 on a 540 x 960 screen the half width is 2.8125, so a point 1.40625 to
  // the right has u = 0.5 and lands at x = 405.
  return {(u + 1) / 2 * static_cast<float>(pixelWidth()),
          (v + 1) / 2 * static_cast<float>(pixelHeight()), depth};
}

Camera* Camera::main() {
  for (Camera* camera : Cameras()) {
    if (camera->isActiveAndEnabled() && !camera->IsDestroyed() &&
        camera->gameObject().tag == "MainCamera") {
      return camera;
    }
  }
  return nullptr;
}

}  // namespace omnibus
