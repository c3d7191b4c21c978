#pragma once
// Rotations in the game's 3D space. Unit quaternions only: every constructor here makes one,
// and composing unit quaternions keeps them unit.

#include "platform/core/Vector3.h"

namespace omnibus {

struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;  ///< The identity rotation by default.

  /// Rotation by the given angles in degrees: about z first, then x, then y (all about the
  /// fixed world axes). Positive angles turn counter-clockwise looking down the axis, so
  /// Euler(0, 90, 0) turns +x into -z.
  static Quaternion Euler(float xDegrees, float yDegrees, float zDegrees);

  /// The rotation that undoes q.
  static Quaternion Inverse(Quaternion q);

  /// a * b rotates by b first, then by a.
  friend Quaternion operator*(Quaternion a, Quaternion b);
  /// v rotated by q.
  friend Vector3 operator*(Quaternion q, Vector3 v);
};

}  // namespace omnibus
