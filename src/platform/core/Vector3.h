#pragma once
// Points and directions in the game's 3D space, in world units.

namespace omnibus {

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  friend constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vector3 operator*(Vector3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
  friend constexpr Vector3 operator*(float k, Vector3 a) { return a * k; }

  /// Approximate: true when the two points are less than 1e-5 apart, so a position that went
  /// through a parent's rotation and back still equals the original. Compare x, y, z for exact.
  friend bool operator==(Vector3 a, Vector3 b);

  float Magnitude() const;
  /// Same direction, length 1; a vector shorter than 1e-5 gives the zero vector.
  Vector3 Normalized() const;

  static float Distance(Vector3 a, Vector3 b);
  /// a + (b - a) * t, with t clamped to [0, 1].
  static Vector3 Lerp(Vector3 a, Vector3 b, float t);
};

}  // namespace omnibus
