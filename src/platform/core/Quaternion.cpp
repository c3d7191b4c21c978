#include "platform/core/Quaternion.h"

#include <cmath>
#include <numbers>

namespace omnibus {

namespace {

Quaternion AxisTurn(float degrees, float ax, float ay, float az) {
  const float half = degrees * std::numbers::pi_v<float> / 360.0f;
  const float s = std::sin(half);
  return {ax * s, ay * s, az * s, std::cos(half)};
}

}  // namespace

Quaternion Quaternion::Euler(float xDegrees, float yDegrees, float zDegrees) {
  return AxisTurn(yDegrees, 0, 1, 0) * AxisTurn(xDegrees, 1, 0, 0) * AxisTurn(zDegrees, 0, 0, 1);
}

Quaternion Quaternion::Inverse(Quaternion q) {
  const float norm = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  return {-q.x / norm, -q.y / norm, -q.z / norm, q.w / norm};
}

Quaternion operator*(Quaternion a, Quaternion b) {
  return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
          a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
          a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
          a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vector3 operator*(Quaternion q, Vector3 v) {
  // v + 2w(u x v) + 2u x (u x v), with u the vector part: the sandwich q v q* without
  // building the intermediate quaternions.
  const Vector3 u{q.x, q.y, q.z};
  const auto cross = [](Vector3 a, Vector3 b) {
    return Vector3{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  };
  const Vector3 t = cross(u, v) * 2.0f;
  return v + t * q.w + cross(u, t);
}

}  // namespace omnibus
