#pragma once
// Where a game object is: its pose relative to its parent, and its place in the hierarchy.
// The world pose composes the parent chain: a child's local position is scaled by the
// parent's local scale, rotated by the parent's rotation and offset by the parent's position,
// and so on up to the root.

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

#include <cstddef>
#include <vector>

namespace omnibus {

class GameObject;

/// Owned by its GameObject; lives exactly as long as it.
class Transform {
 public:
  Vector3 localPosition;         ///< Relative to the parent (the world, for a root), in world units.
  Quaternion localRotation;      ///< Relative to the parent.
  Vector3 localScale{1, 1, 1};   ///< Scales the children's positions (not this object's own).

  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform();

  /// World-space position.
  Vector3 position() const;
  /// Moves the object so that its world-space position is `worldPosition`. On a zero axis of
  /// a parent's scale the local coordinate becomes 0.
  void SetPosition(Vector3 worldPosition);
  /// World-space rotation.
  Quaternion rotation() const;
  void SetRotation(Quaternion worldRotation);

  /// A point given in this transform's local space, in world space.
  Vector3 TransformPoint(Vector3 localPoint) const;
  /// A world-space point, in this transform's local space.
  Vector3 InverseTransformPoint(Vector3 worldPoint) const;

  /// nullptr for a root.
  Transform* parent() const;
  /// Moves the object (with its children) under `newParent`, or to the root for nullptr, as the
  /// last child. With `worldPositionStays` the world position and rotation are kept (the local
  /// scale is kept as it is); otherwise the local pose is kept. Activity follows the new parent
  /// at once: behaviours get OnEnable/OnDisable inside this call when that changes.
  /// Throws std::invalid_argument when `newParent` is this transform or one of its descendants,
  /// std::logic_error when either object is being torn down (end-of-frame destruction).
  void SetParent(Transform* newParent, bool worldPositionStays = true);

  std::size_t childCount() const;
  /// In the order they were parented. Throws std::out_of_range when i >= childCount().
  Transform& GetChild(std::size_t i) const;

  GameObject& gameObject() const;

 private:
  friend class GameObject;
  friend class World;
  explicit Transform(GameObject& owner);
  void Reparent(Transform* newParent);

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

}  // namespace omnibus
