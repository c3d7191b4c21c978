#pragma once
// Shapes that take part in trigger overlaps and ray casts. A collider is a behaviour so that its
// `enabled` flag and its object's activity decide whether it counts; its tag is its object's
// `tag`. Shapes are given in the object's local space: the object's position, rotation and scale
// (its own and its ancestors') place them in the world.

#include "platform/core/Behaviour.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Ray.h"

#include <cstdint>
#include <string>

namespace omnibus {

class PhysicsSystem;

class Collider : public Behaviour {
 public:
  /// A trigger reports overlaps (Behaviour::OnTriggerEnter/Stay/Exit) with every other collider;
  /// two colliders that are both solid report nothing to each other (there is no collision
  /// response). Ray casts hit both kinds.
  bool isTrigger = false;

  ~Collider() override;

  /// The world-space box around the shape.
  virtual Bounds bounds() const = 0;
  /// Where the ray first enters the shape, as a distance along `ray` (whose direction is unit
  /// length); false when it misses or starts inside.
  virtual bool IntersectRay(const Ray& ray, float& distance) const = 0;

  /// The object's tag (GameObject::tag).
  const std::string& tag() const;
  /// Enabled, on an object active in the hierarchy, and not destroyed: it takes part in
  /// overlaps and ray casts.
  bool participates() const;

  /// Creation order among the World's colliders; ties and event order follow it.
  std::uint64_t creationIndex() const { return creationIndex_; }

  void OnEnable() final;
  void OnDisable() final;

 protected:
  enum class Shape { Sphere, Box };
  explicit Collider(Shape shape);

 private:
  friend class PhysicsSystem;

  PhysicsSystem* system_;
  std::uint64_t creationIndex_;
  // The physics step that last took this collider in, its proxy there, and the step whose sweep
  // list it is already in.
  std::uint64_t proxyStep_ = 0;
  std::uint32_t proxySlot_ = 0;
  std::uint64_t sweptStep_ = 0;
  Shape shape_;
};

/// A ball. World radius = `radius` times the largest absolute axis of the accumulated scale.
class SphereCollider : public Collider {
 public:
  SphereCollider();

  Vector3 center;       ///< Local to the object.
  float radius = 0.5f;  ///< Local units. [Limit: >= 0]

  /// World-space centre.
  Vector3 worldCenter() const;
  /// World-space radius.
  float worldRadius() const;

  Bounds bounds() const override;
  bool IntersectRay(const Ray& ray, float& distance) const override;
};

/// A box, turned with its object (any rotation). World size = `size` times the accumulated
/// scale, axis by axis.
class BoxCollider : public Collider {
 public:
  BoxCollider();

  Vector3 center;             ///< Local to the object.
  Vector3 size{1, 1, 1};      ///< Local units, full edge lengths. [Limit: each >= 0]

  /// World-space centre.
  Vector3 worldCenter() const;
  /// World-space half edge lengths along the box's own axes.
  Vector3 worldHalfExtents() const;
  /// World-space rotation of the box's axes.
  Quaternion worldRotation() const;

  Bounds bounds() const override;
  bool IntersectRay(const Ray& ray, float& distance) const override;
};

}  // namespace omnibus
