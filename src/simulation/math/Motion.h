#pragma once
// Small motion helpers the simulation's movers share: stepping towards a point, facing a
// direction, easing between rotations and measuring angles. Units are world units and degrees.

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

namespace omnibus::motion {

inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};

float Dot(Vector3 a, Vector3 b);
Vector3 Cross(Vector3 a, Vector3 b);
float SqrMagnitude(Vector3 v);

/// `current` moved straight towards `target` by at most `maxDistanceDelta`; never overshoots.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta);

/// The rotation whose forward (+z) points along `forward` and whose up lies in the plane of
/// `forward` and `up`. A zero `forward` gives the identity; `forward` parallel to `up` keeps the
/// forward and picks any up.
Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);

/// Normalised linear blend from `a` to `b` along the shorter way; t is clamped to [0, 1].
Quaternion Lerp(Quaternion a, Quaternion b, float t);

/// The unsigned angle between two directions, in degrees [0, 180]; 0 when either is zero.
float Angle(Vector3 from, Vector3 to);

/// a + (b - a) * t with t clamped to [0, 1].
float Lerp(float a, float b, float t);
/// Where `value` lies between a and b as a share clamped to [0, 1]; 0 when a equals b.
float InverseLerp(float a, float b, float value);

}  // namespace omnibus::motion
