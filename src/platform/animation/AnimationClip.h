#pragma once
// A recorded movement: key poses over clip time, and events at clip times that call named
// methods of the animated object (Animator::BindEvent). Clips are shared, immutable data; scene
// content builds them.

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

#include <string>
#include <vector>

namespace omnibus {

struct AnimationKey {
  float time = 0;        ///< Seconds of clip time. [Limit: 0 <= time <= length; non-decreasing]
  Vector3 position;      ///< Local position of the animated object at `time`.
  Quaternion rotation;   ///< Local rotation at `time`; used only with ClipRotation::Keyed.
};

struct AnimationEvent {
  float time = 0;        ///< Seconds of clip time. [Limit: 0 <= time <= length; non-decreasing]
  std::string function;  ///< The bound name it calls (Animator::BindEvent). [Limit: not empty]
};

enum class ClipRotation {
  None,      ///< The rotation is left alone.
  FacePath,  ///< Turned about y so that +z points along the horizontal direction of travel.
  Keyed,     ///< Interpolated between the keys' rotations.
};

struct AnimationClip {
  std::string name;
  /// Positions are interpolated linearly between neighbouring keys and held before the first
  /// and after the last. [Limit: at least one key when the clip is played]
  std::vector<AnimationKey> keys;
  std::vector<AnimationEvent> events;
  float length = 0;   ///< Seconds. [Limit: > 0 when looping, >= 0 otherwise]
  bool loop = false;  ///< Wraps to 0 at the end; otherwise the clip holds its last pose.
  ClipRotation rotation = ClipRotation::None;

  /// Throws std::invalid_argument naming the first limit above that the clip breaks.
  void Validate() const;
  /// The local position at clip time `t` (clamped to [0, length]).
  Vector3 PositionAt(float t) const;
  /// The local rotation at clip time `t` for ClipRotation::FacePath and Keyed; for FacePath the
  /// direction is that of the segment `t` lies on (of the next moving one when it is still),
  /// and `current` is kept when the path never moves horizontally. For None, `current`.
  Quaternion RotationAt(float t, Quaternion current) const;
};

}  // namespace omnibus
