#pragma once
// The tap test the walking agents and the buses share: while the primary pointer is held, a ray
// from the main camera through the pointer must hit something close to the agent.

#include "platform/core/Vector3.h"
#include "platform/core/WorldSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Ray.h"

namespace omnibus {

class Camera;

struct PointerTap {
  /// A hit this close to the agent counts as a tap on it. World units.
  static constexpr float kReach = 4;

  /// The primary mouse button, or a finger (which holds it), is down this frame, or went down
  /// for this frame: a press released before the frame began still counts for that one frame.
  static bool Held();

  /// While the pointer is held: casts `ray` from `cam` through the pointer against every
  /// collider into `hit`, and is true when the hit point lies less than kReach from `position`.
  /// `cam` is looked up again while it is empty (the camera may be made after the agent).
  /// Every agent of a frame asks about the same ray, so it is cast once per frame (and again
  /// only if the camera or the pointer has moved since).
  static bool Reaches(Camera*& cam, Ray& ray, RaycastHit& hit, Vector3 position);
};

/// The ray of this frame's pointer and what it hit, kept with the World so that a new World
/// never sees an old one's colliders.
class PointerRayCache : public WorldSystem {
 public:
  PointerRayCache();
  ~PointerRayCache() override;

  /// The cache of the World that exists (made on first use).
  static PointerRayCache& Live();

  long long frame = -1;  ///< Time::frameCount() of the cast; -1 before the first.
  Ray ray;
  bool hitSomething = false;
  RaycastHit hit;

 private:
  static inline PointerRayCache* live_ = nullptr;
};

}  // namespace omnibus
