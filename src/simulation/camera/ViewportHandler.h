#pragma once
// Sizes an orthographic camera so that a fixed number of world units fits across (landscape) or
// up (portrait) the screen, and gives the nine anchor points of the visible rectangle.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

namespace omnibus {

class Camera;

class ViewportHandler : public Behaviour {
 public:
  enum class Constraint { Landscape = 0, Portrait = 1 };

  float UnitsSize = 1;  ///< World units across (Landscape) or up (Portrait) the screen.
  Constraint constraint = Constraint::Portrait;
  static inline ViewportHandler* Instance = nullptr;  ///< The last one created.
  Camera* camera = nullptr;                           ///< The camera on the same object.

  float Width() const { return _width; }
  float Height() const { return _height; }
  Vector3 BottomLeft() const { return _bl; }
  Vector3 BottomCenter() const { return _bc; }
  Vector3 BottomRight() const { return _br; }
  Vector3 MiddleLeft() const { return _ml; }
  Vector3 MiddleCenter() const { return _mc; }
  Vector3 MiddleRight() const { return _mr; }
  Vector3 TopLeft() const { return _tl; }
  Vector3 TopCenter() const { return _tc; }
  Vector3 TopRight() const { return _tr; }

  /// Sets the camera's size for the constraint and recomputes the extent and the anchors
  /// (x and y of the camera's position, z = 0).
  void ComputeResolution();

  void Awake() override;
  void OnDestroy() override;

 private:
  float _width = 0;
  float _height = 0;
  Vector3 _bl, _bc, _br, _ml, _mc, _mr, _tl, _tc, _tr;
};

}  // namespace omnibus
