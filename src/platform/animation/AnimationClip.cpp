/*
 * Checks a recorded movement and works out its position and rotation at a given clip time.
 * Validate enforces what the two samplers rely on without checking again: at least one key, and
 * key times in order within the length. Sampling an empty clip would read the front of an empty
 * vector. Both samplers hold the time to the span of the keys, find the segment around it by
 * binary search and blend its two ends.
 */
#include "platform/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

namespace omnibus {

namespace {

// The rotation about y that turns +z towards (dx, dz).
Quaternion Heading(float dx, float dz) {
  // The arguments are x first, then z, so the angle is measured from +z: (0, 1) gives 0 degrees
  // and (1, 0) gives 90.
  return Quaternion::Euler(0, std::atan2(dx, dz) * 180.0f / std::numbers::pi_v<float>, 0);
}

Quaternion Nlerp(Quaternion a, Quaternion b, float t) {
  // Through the shorter arc: q and -q are the same rotation.
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  const float sign = dot < 0 ? -1.0f : 1.0f;
  Quaternion q{a.x + (sign * b.x - a.x) * t, a.y + (sign * b.y - a.y) * t,
               a.z + (sign * b.z - a.z) * t, a.w + (sign * b.w - a.w) * t};
  // A linear blend is shorter than its ends. For unit inputs on the shorter arc the norm stays at
  // or above about 0.707, so the division cannot hit zero.
  const float norm = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / norm, q.y / norm, q.z / norm, q.w / norm};
}

}  // namespace

void AnimationClip::Validate() const {
  const std::string where = "AnimationClip '" + name + "': ";
  if (!(length >= 0) || !std::isfinite(length)) {
    throw std::invalid_argument(where + "length must be finite and >= 0");
  }
  // Animator::Advance subtracts the length until the time fits, which would never end with a
  // length of 0.
  if (loop && length == 0) throw std::invalid_argument(where + "a looping clip needs length > 0");
  if (keys.empty()) throw std::invalid_argument(where + "give it at least one key");
  for (std::size_t i = 0; i < keys.size(); ++i) {
    // Written as a negated range test so that a NaN time, which fails both comparisons, is
    // rejected too.
    if (!(keys[i].time >= 0 && keys[i].time <= length)) {
      throw std::invalid_argument(where + "key " + std::to_string(i) +
                                  " lies outside [0, length]");
    }
    // Equal times pass: two keys at the same time make the pose jump there.
    if (i > 0 && keys[i].time < keys[i - 1].time) {
      throw std::invalid_argument(where + "key " + std::to_string(i) +
                                  " comes before the previous one; order keys by time");
    }
  }
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!(events[i].time >= 0 && events[i].time <= length)) {
      throw std::invalid_argument(where + "event '" + events[i].function +
                                  "' lies outside [0, length]");
    }
    // Animator walks the events with a single forward cursor, so one out of order would fire late.
    if (i > 0 && events[i].time < events[i - 1].time) {
      throw std::invalid_argument(where + "event '" + events[i].function +
                                  "' comes before the previous one; order events by time");
    }
    if (events[i].function.empty()) {
      throw std::invalid_argument(where + "event " + std::to_string(i) + " names no function");
    }
  }
}

namespace {

// Index of the first key after `t`, in [1, size - 1], for a clip with at least two keys whose
// span contains t.
std::size_t SegmentEnd(const std::vector<AnimationKey>& keys, float t) {
  // With keys at 0, 1 and 2, t = 1 gives index 2, so a key's own time belongs to the segment it
  // starts. t = 2 finds no later key, and the clamp brings 3 back to 2.
  const auto after =
      std::upper_bound(keys.begin(), keys.end(), t,
                       [](float time, const AnimationKey& key) { return time < key.time; });
  const auto index = static_cast<std::size_t>(after - keys.begin());
  return std::clamp<std::size_t>(index, 1, keys.size() - 1);
}

}  // namespace

Vector3 AnimationClip::PositionAt(float t) const {
  // These two returns also cover a clip with one key, so SegmentEnd gets the two keys it needs.
  if (t <= keys.front().time) return keys.front().position;
  if (t >= keys.back().time) return keys.back().position;
  const std::size_t end = SegmentEnd(keys, t);
  const AnimationKey& a = keys[end - 1];
  const AnimationKey& b = keys[end];
  const float span = b.time - a.time;
  return span > 0 ? Vector3::Lerp(a.position, b.position, (t - a.time) / span) : b.position;
}

Quaternion AnimationClip::RotationAt(float t, Quaternion current) const {
  if (rotation == ClipRotation::None || keys.size() < 2) {
    return rotation == ClipRotation::Keyed ? keys.front().rotation : current;
  }
  const float clamped = std::clamp(t, keys.front().time, keys.back().time);
  const std::size_t end = SegmentEnd(keys, clamped);
  if (rotation == ClipRotation::Keyed) {
    const AnimationKey& a = keys[end - 1];
    const AnimationKey& b = keys[end];
    const float span = b.time - a.time;
    // The span is 0 when the last two keys share a time and t is at the end; the later key then
    // wins and nothing is divided by 0.
    return span > 0 ? Nlerp(a.rotation, b.rotation, (clamped - a.time) / span) : b.rotation;
  }
  // Facing: this segment's direction, else the next segment that moves, else the last one.
  const auto facing = [this](std::size_t i, Quaternion& heading) {
    const float dx = keys[i].position.x - keys[i - 1].position.x;
    const float dz = keys[i].position.z - keys[i - 1].position.z;
    if (dx == 0 && dz == 0) return false;
    heading = Heading(dx, dz);
    return true;
  };
  Quaternion heading = current;
  // If segment 2 stands still and segment 3 moves along +x, a time on segment 2 already gives 90
  // degrees.
  for (std::size_t i = end; i < keys.size(); ++i) {
    if (facing(i, heading)) return heading;
  }
  // Reached when nothing from here on moves, so the object keeps the direction it arrived in. The
  // index is unsigned; the test i >= 1 ends the loop before it could wrap.
  for (std::size_t i = end - 1; i >= 1; --i) {
    if (facing(i, heading)) return heading;
  }
  return current;
}

}  // namespace omnibus
