/*
 * Tells callers whether the held pointer touches a spot in the world, sharing one physics raycast
 * among them. Reaches builds the pointer ray, casts it only when the frame or the ray differs from
 * the cached one, then checks the distance for each caller. A miss is cached as well.
 */
#include "simulation/input/PointerTap.h"

#include "platform/camera/Camera.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace omnibus {

namespace {

bool Same(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool SameRay(const Ray& a, const Ray& b) { return Same(a.origin, b.origin) && Same(a.direction, b.direction); }

}  // namespace

PointerRayCache::PointerRayCache() { live_ = this; }

PointerRayCache::~PointerRayCache() {
  // A newer cache may have registered itself since, and its pointer must survive this destructor.
  if (live_ == this) live_ = nullptr;
}

PointerRayCache& PointerRayCache::Live() {
  if (live_ != nullptr) return *live_;
  return World::current().system<PointerRayCache>();
}

bool PointerTap::Held() { return Input::GetMouseButton(0) || Input::GetMouseButtonDown(0); }

bool PointerTap::Reaches(Camera*& cam, Ray& ray, RaycastHit& hit, Vector3 position) {
  if (!Held()) return false;
  if (cam == nullptr) cam = Camera::main();
  if (cam == nullptr) return false;
  ray = cam->ScreenPointToRay(Input::mousePosition());
  PointerRayCache& cache = PointerRayCache::Live();
  const long long frame = Time::frameCount();
  if (cache.frame != frame || !SameRay(cache.ray, ray)) {
    cache.frame = frame;
    cache.ray = ray;
    cache.hitSomething = Physics::Raycast(ray, cache.hit);
  }
  if (!cache.hitSomething) return false;
  hit = cache.hit;
  return Vector3::Distance(hit.point, position) < kReach;
}

}  // namespace omnibus
