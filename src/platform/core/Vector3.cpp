/*
 * Vector comparison, length and interpolation, with one small tolerance shared by equality and
 * normalizing.
 */
#include "platform/core/Vector3.h"

#include <algorithm>
#include <cmath>

namespace omnibus {

namespace {
constexpr float kEqualDistance = 1e-5f;
}  // namespace

bool operator==(Vector3 a, Vector3 b) {
  const Vector3 d = a - b;
  // Compares squared lengths, which avoids a square root. Closeness does not chain: a may equal b
  // and b equal c while a differs from c.
  return d.x * d.x + d.y * d.y + d.z * d.z < kEqualDistance * kEqualDistance;
}

float Vector3::Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

Vector3 Vector3::Normalized() const {
  const float length = Magnitude();
  return length > kEqualDistance ? *this * (1.0f / length) : Vector3{};
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  return a + (b - a) * std::clamp(t, 0.0f, 1.0f);
}

}  // namespace omnibus
