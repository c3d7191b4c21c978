#pragma once
// The view into the world. The camera sits at its object's position and looks along the
// object's forward axis (+z turned by the world rotation), with the object's +y as screen up and
// +x as screen right. Screen points are pixels with the origin at the bottom-left corner and y
// up; their z is a distance in world units along the view axis from the camera.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Ray.h"

namespace omnibus {

class Camera : public Behaviour {
 public:
  bool orthographic = true;
  /// Half the visible height in world units, when orthographic. [Limit: > 0]
  float orthographicSize = 5;
  /// Full vertical view angle in degrees, when not orthographic. [Limit: 0 < fieldOfView < 180]
  float fieldOfView = 60;
  /// Distance in world units from the camera where ScreenPointToRay starts. [Limit: >= 0]
  float nearClipPlane = 0.3f;

  Camera();
  ~Camera() override;

  /// The screen's size (Screen.h): the camera always fills it.
  int pixelWidth() const;
  int pixelHeight() const;
  /// pixelWidth / pixelHeight.
  float aspect() const;

  /// The world point seen at `screen` (x, y in pixels), `screen.z` world units in front of the
  /// camera.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// The ray through the screen point (its z is ignored), starting on the near plane: parallel
  /// to the view axis when orthographic, from the eye outwards otherwise. Unit direction.
  Ray ScreenPointToRay(Vector3 screen) const;
  /// Where `world` appears: x, y in pixels, z its distance in front of the camera along the
  /// view axis (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;

  /// The first camera, in creation order, that is active and enabled and whose object is
  /// tagged "MainCamera"; nullptr when there is none.
  static Camera* main();
};

}  // namespace omnibus
