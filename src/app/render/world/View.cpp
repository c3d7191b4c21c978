/*
 * Turns a camera's pose into screen coordinates. Of reads the axes, eye and half extents from the
 * camera once, and the const queries work from that copy, so a new pose needs a new view. Screen
 * and Depth stretch heights before projecting, and the pixel scales divide by the same depth.
 */
#include "app/render/world/View.h"

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace omnibus::world {
namespace {

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

View View::Of(const Camera& camera, float width, float height) {
  // Negated so that NaN is refused along with zero and negative sizes.
  if (!(width > 0) || !(height > 0)) {
    throw std::invalid_argument("World view: the screen must have a positive size, not " + std::to_string(width) +
                                " x " + std::to_string(height));
  }
  View view;
  const Transform& transform = camera.transform();
  const Quaternion rotation = transform.rotation();
  view.right_ = rotation * Vector3{1, 0, 0};
  view.up_ = rotation * Vector3{0, 1, 0};
  view.forward_ = rotation * Vector3{0, 0, 1};
  // forward_.y is the sine of the camera's pitch: level gives 1, straight down 1.6, and 70 degrees
  // down 1 + 0.6 * 0.94, about 1.56.
  view.stretch_ = 1 + (kUprightStretch - 1) * std::fabs(view.forward_.y);
  // The eye is not stretched, so the ground is drawn exactly where the camera sees it.
  view.eye_ = transform.position();
  view.orthographic_ = camera.orthographic;
  // Dividing by 360 turns degrees to radians and halves the angle: 60 degrees gives tan 30, about
  // 0.577.
  view.halfHeight_ = camera.orthographic ? camera.orthographicSize
                                         : std::tan(camera.fieldOfView * std::numbers::pi_v<float> / 360.0f);
  view.halfWidth_ = view.halfHeight_ * width / height;
  view.width_ = width;
  view.height_ = height;
  view.upright_ = std::fabs(view.up_.y) * view.stretch_;
  return view;
}

ImVec2 View::Screen(Vector3 world) const {
  const Vector3 d = Stretched(world) - eye_;
  // The floor keeps points at or behind the eye from dividing by zero or flipping across the
  // screen.
  const float scale = orthographic_ ? 1.0f : std::fmax(Dot(d, forward_), 1e-3f);
  const float u = Dot(d, right_) / (halfWidth_ * scale);
  const float v = Dot(d, up_) / (halfHeight_ * scale);
  return {(u + 1) * 0.5f * width_, (1 - v) * 0.5f * height_};
}

float View::Depth(Vector3 world) const { return Dot(Stretched(world) - eye_, forward_); }

float View::PixelsPerUnit(Vector3 world) const {
  const float scale = orthographic_ ? 1.0f : std::fmax(Depth(world), 1e-3f);
  return height_ / (2 * halfHeight_ * scale);
}

float View::UprightPixelsPerUnit(Vector3 world) const { return PixelsPerUnit(world) * upright_; }

bool View::OnScreen(ImVec2 pixel, float radius) const {
  return pixel.x + radius >= 0 && pixel.x - radius <= width_ && pixel.y + radius >= 0 && pixel.y - radius <= height_;
}

}  // namespace omnibus::world
