/*
 * Keeps each collider registered with the physics system from construction to destruction and
 * turns its local shape into world space on demand. Enabling wakes it there; disabling puts it to
 * sleep and drops its pairs. Spheres and boxes work out centre, size and bounds from the transform
 * on each call, so moved or rescaled objects need no refresh here. Their ray tests report only an
 * entry point ahead of the start.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/ShapeMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace omnibus {

using shape::Abs;
using shape::AccumulatedScale;
using shape::Dot;

// The system comes from the owning object's world, so gameObject() must already work while a
// collider is being constructed.
Collider::Collider(Shape shape)
    : system_(&gameObject().world().system<PhysicsSystem>()), shape_(shape) {
  creationIndex_ = system_->Add(*this);
}

Collider::~Collider() { system_->Remove(*this); }

const std::string& Collider::tag() const { return gameObject().tag; }

bool Collider::participates() const { return isActiveAndEnabled() && !IsDestroyed(); }

void Collider::OnEnable() { system_->Wake(*this); }

void Collider::OnDisable() {
  system_->Sleep(*this);
  system_->DropPairsOf(*this);
}

SphereCollider::SphereCollider() : Collider(Shape::Sphere) {}

namespace {

// Most shapes sit on their object's origin, which skips turning the centre through the
// object's own rotation and scale.
Vector3 WorldPoint(const Transform& transform, Vector3 local) {
  return local.x == 0 && local.y == 0 && local.z == 0 ? transform.position()
                                                      : transform.TransformPoint(local);
}

}  // namespace

Vector3 SphereCollider::worldCenter() const { return WorldPoint(transform(), center); }

float SphereCollider::worldRadius() const {
  const Vector3 scale = AccumulatedScale(transform());
  // The largest axis scale keeps the shape round: radius 0.5 under scale (1, 3, 2) becomes 1.5.
  return radius * std::max({scale.x, scale.y, scale.z});
}

Bounds SphereCollider::bounds() const {
  const float r = worldRadius();
  return {worldCenter(), {r, r, r}};
}

bool SphereCollider::IntersectRay(const Ray& ray, float& distance) const {
  const Vector3 m = ray.origin - worldCenter();
  const float r = worldRadius();
  // The quadratic is solved without its leading factor, which requires a unit-length direction.
  // Starting 5 units before the centre of a radius 1 sphere gives b = -5, c = 24, a discriminant
  // of 1 and a distance of 4.
  const float b = Dot(m, ray.direction);
  const float c = Dot(m, m) - r * r;
  // Starting inside, or outside and heading away: no entry point ahead.
  if (c < 0 || b > 0) return false;
  const float discriminant = b * b - c;
  if (discriminant < 0) return false;
  // Clamped because rounding can push a start on the surface slightly below zero.
  distance = std::max(0.0f, -b - std::sqrt(discriminant));
  return true;
}

BoxCollider::BoxCollider() : Collider(Shape::Box) {}

Vector3 BoxCollider::worldCenter() const { return WorldPoint(transform(), center); }

Vector3 BoxCollider::worldHalfExtents() const {
  return shape::Times(Abs(size), AccumulatedScale(transform())) * 0.5f;
}

Quaternion BoxCollider::worldRotation() const { return transform().rotation(); }

Bounds BoxCollider::bounds() const {
  const Quaternion rotation = worldRotation();
  const Vector3 half = worldHalfExtents();
  // Each turned half axis adds its absolute reach along the world axes. A box with half size 1
  // turned 45 degrees about y reaches about 1.41 along x and z.
  const Vector3 ax = Abs(rotation * Vector3{1, 0, 0}) * half.x;
  const Vector3 ay = Abs(rotation * Vector3{0, 1, 0}) * half.y;
  const Vector3 az = Abs(rotation * Vector3{0, 0, 1}) * half.z;
  return {worldCenter(), ax + ay + az};
}

bool BoxCollider::IntersectRay(const Ray& ray, float& distance) const {
  // In the box's own frame the faces line up with the axes. Rotation keeps lengths, so the
  // distance found there also holds in world space.
  const Quaternion toLocal = Quaternion::Inverse(worldRotation());
  const Vector3 origin = toLocal * (ray.origin - worldCenter());
  const Vector3 direction = toLocal * ray.direction;
  const Vector3 half = worldHalfExtents();
  const float o[3] = {origin.x, origin.y, origin.z};
  const float d[3] = {direction.x, direction.y, direction.z};
  const float h[3] = {half.x, half.y, half.z};
  float enter = -std::numeric_limits<float>::infinity();
  float leave = std::numeric_limits<float>::infinity();
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces can't be divided by its direction; it misses if it
    // starts outside them and otherwise sets no limit.
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > h[i]) return false;
      continue;
    }
    // The ray is inside the box only where all three intervals overlap. From -5 towards a half
    // size of 1 with direction 1, this axis gives 4 to 6.
    float near = (-h[i] - o[i]) / d[i];
    float far = (h[i] - o[i]) / d[i];
    if (near > far) std::swap(near, far);
    enter = std::max(enter, near);
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  // A start inside (or past the box) has no entry point ahead.
  if (enter < 0) return false;
  distance = enter;
  return true;
}

}  // namespace omnibus
