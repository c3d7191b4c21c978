/*
 * Implements the vector and quaternion arithmetic behind movement and facing as functions without
 * state. Degenerate inputs, such as zero-length directions or equal range ends, have their own
 * results or fallbacks. LookRotation builds three perpendicular axes and converts them to a
 * quaternion, while the quaternion Lerp blends components and renormalises.
 */
#include "simulation/math/Motion.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace omnibus::motion {

float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float SqrMagnitude(Vector3 v) { return Dot(v, v); }

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float distance = toTarget.Magnitude();
  // The second test matters only for a negative step, where a zero distance would otherwise become
  // a divisor.
  if (distance <= maxDistanceDelta || distance == 0.0f) return target;
  return current + toTarget * (maxDistanceDelta / distance);
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 z = forward.Normalized();
  if (SqrMagnitude(z) == 0.0f) return {};
  // The operand order gives the right-hand axis: up (0, 1, 0) and forward (0, 0, 1) yield (1, 0,
  // 0).
  Vector3 x = Cross(up, z).Normalized();
  if (SqrMagnitude(x) == 0.0f) {
    // Looking straight along the up axis: any right-hand side will do.
    x = Cross(std::abs(z.x) < 0.9f ? Vector3{1, 0, 0} : Vector3{0, 0, 1}, z).Normalized();
  }
  const Vector3 y = Cross(z, x);
  // The columns x, y, z form the rotation matrix; convert it to a unit quaternion.
  const float trace = x.x + y.y + z.z;
  Quaternion q;
  // The branch is chosen to keep the divisor s well away from zero. Unrotated axes have trace 3,
  // so s is 4 and w is 1.
  if (trace > 0.0f) {
    const float s = std::sqrt(trace + 1.0f) * 2.0f;
    q = {(y.z - z.y) / s, (z.x - x.z) / s, (x.y - y.x) / s, 0.25f * s};
  } else if (x.x > y.y && x.x > z.z) {
    const float s = std::sqrt(1.0f + x.x - y.y - z.z) * 2.0f;
    q = {0.25f * s, (y.x + x.y) / s, (z.x + x.z) / s, (y.z - z.y) / s};
  } else if (y.y > z.z) {
    const float s = std::sqrt(1.0f + y.y - x.x - z.z) * 2.0f;
    q = {(y.x + x.y) / s, 0.25f * s, (z.y + y.z) / s, (z.x - x.z) / s};
  } else {
    const float s = std::sqrt(1.0f + z.z - x.x - y.y) * 2.0f;
    q = {(z.x + x.z) / s, (z.y + y.z) / s, 0.25f * s, (x.y - y.x) / s};
  }
  return q;
}

Quaternion Lerp(Quaternion a, Quaternion b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // A quaternion and its negation are the same rotation, so flipping b on a negative dot product
  // takes the shorter way.
  const float sign = dot < 0.0f ? -1.0f : 1.0f;
  const float u = 1.0f - t;
  Quaternion q{u * a.x + sign * t * b.x, u * a.y + sign * t * b.y, u * a.z + sign * t * b.z,
               u * a.w + sign * t * b.w};
  const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  if (norm == 0.0f) return b;
  return {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

float Angle(Vector3 from, Vector3 to) {
  const float lengths = std::sqrt(SqrMagnitude(from) * SqrMagnitude(to));
  if (lengths < 1e-15f) return 0.0f;
  // Rounding can push the ratio slightly past 1, where acos would return NaN.
  const float cosine = std::clamp(Dot(from, to) / lengths, -1.0f, 1.0f);
  return std::acos(cosine) * 180.0f / std::numbers::pi_v<float>;
}

float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

float InverseLerp(float a, float b, float value) {
  // The ends may be in descending order: a = 10, b = 0, value = 4 gives 0.6.
  if (a == b) return 0.0f;
  return std::clamp((value - a) / (b - a), 0.0f, 1.0f);
}

}  // namespace omnibus::motion
