#pragma once
// Drag the view across the ground and zoom it with a pinch or the mouse wheel, keeping the view
// inside the configured bounds. The behaviour's own object (the camera rig) is what moves; the
// camera's orthographic size is what zooms. A drag holds on to the ground: the ground point first
// touched stays under the finger however the camera is tilted. However wide the window, the view
// never looks past the world's sides: a window wider than the world zooms in until the world
// fills it (then even below zoomOutMin), and the side bounds never reach beyond the world.
//
// Configure the fields before the object is first activated.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

#include <limits>

namespace omnibus {

class Camera;

/// A rectangle of the screen in pixels (origin bottom-left, y up), edges included.
struct ScreenRect {
  float xMin = 0;
  float yMin = 0;
  float xMax = std::numeric_limits<float>::infinity();
  float yMax = std::numeric_limits<float>::infinity();

  bool Contains(Vector3 pixel) const {
    return pixel.x >= xMin && pixel.x <= xMax && pixel.y >= yMin && pixel.y <= yMax;
  }
};

class PanZoom : public Behaviour {
 public:
  static constexpr float kPinchFactor = 0.01f;  ///< Size units per pixel of finger spread.

  ScreenRect PanRect;        ///< Input counts only while the pointer is inside. [Default: whole screen]
  Camera* cam = nullptr;     ///< The orthographic camera whose size is zoomed.
  Vector3 touchStart;        ///< The ground point under the pointer when the press began.
  float groundHeight = 0;    ///< World y of the ground plane a drag holds on to.
  float zoomOutMin = 1;      ///< Smallest orthographic size (closest zoom).
  float zoomOutMax = 8;      ///< Largest orthographic size (farthest zoom).
  float MinX = 0;            ///< Bounds of the visible area along world x.
  float MaxX = 0;
  float MinY = 0;            ///< Bounds along world z.
  float MaxY = 0;
  float height = 0;          ///< Visible extent: 2 × orthographic size.
  float width = 0;           ///< height × aspect.
  float initialAspect = 0;   ///< The aspect the x bounds were last set for.
  /// The world's extent along x, which no view goes beyond. [Default: unlimited; Limit: WorldMinX < WorldMaxX]
  float WorldMinX = -std::numeric_limits<float>::infinity();
  float WorldMaxX = std::numeric_limits<float>::infinity();

  /// Orthographic size minus `increment`, kept in [zoomOutMin, zoomOutMax]; positive zooms in.
  void zoom(float increment);
  /// Keeps the view inside the bounds; on an aspect change the x bounds become
  /// ±zoomOutMax × aspect first. A view wider than the world is zoomed in to its width first.
  void ClampPosition();

  void Awake() override;
  void Update() override;

 private:
  Camera& View() const;
  /// Where the pointer's ray meets the ground plane; the point on the image plane when the
  /// camera looks along the ground.
  Vector3 GroundPoint(Vector3 pointer) const;
};

}  // namespace omnibus
