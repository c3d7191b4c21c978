#pragma once
// The camera's view as the world renderer uses it: world points to ImGui pixels (origin top-left,
// y down) and their depth, computed once per frame from the camera's pose.

#include "platform/core/Vector3.h"

#include <imgui.h>

namespace omnibus {

class Camera;

namespace world {

class View {
 public:
  /// Heights are drawn up to this many times taller than they are, the more the camera looks
  /// down: from 70 degrees down, at the true height the fronts of buildings and the sides of
  /// buses would be thin slivers. The ground plane (y = 0) is drawn where it is, so taps land
  /// where things stand.
  static constexpr float kUprightStretch = 1.6f;

  /// The view of `camera` on a screen of `width` x `height` pixels. [Limit: width, height > 0]
  static View Of(const Camera& camera, float width, float height);

  /// Where `world` is drawn, in ImGui pixels.
  ImVec2 Screen(Vector3 world) const;
  /// Distance of `world` in front of the camera along its view axis, world units; larger is
  /// farther.
  float Depth(Vector3 world) const;
  /// Pixels per world unit across the screen at `world`.
  float PixelsPerUnit(Vector3 world) const;
  /// Pixels per world unit of height at `world`, for things that stand upright.
  float UprightPixelsPerUnit(Vector3 world) const;

  float width() const { return width_; }    ///< Pixels.
  float height() const { return height_; }  ///< Pixels.
  /// True when a disc of `radius` pixels around `pixel` touches the screen.
  bool OnScreen(ImVec2 pixel, float radius) const;

 private:
  Vector3 eye_;
  Vector3 right_;
  Vector3 up_;
  Vector3 forward_;
  float halfWidth_ = 1;   ///< Orthographic: world units. Perspective: per unit of depth.
  float halfHeight_ = 1;
  bool orthographic_ = true;
  float width_ = 1;
  float height_ = 1;
  float stretch_ = 1;     ///< This view's share of kUprightStretch.
  float upright_ = 1;     ///< Screen-up share of a world unit of height, stretch included.

  Vector3 Stretched(Vector3 p) const { return {p.x, p.y * stretch_, p.z}; }
};

}  // namespace world
}  // namespace omnibus
