/*
 * Stores only local poses and derives world poses on demand by recursing up the parent chain, so
 * nothing is cached and a query costs one step per ancestor. World setters convert their argument
 * through the parent and write the local value. Links are held at both ends, in parent_ and
 * children_, and have to change together.
 */
#include "platform/core/Transform.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace omnibus {

namespace {

Vector3 Scaled(Vector3 v, Vector3 scale) { return {v.x * scale.x, v.y * scale.y, v.z * scale.z}; }

// A zero scale axis has no inverse; 0 stands in for it and keeps infinities and NaN out of local
// positions.
float DivideOrZero(float value, float divisor) { return divisor == 0 ? 0 : value / divisor; }

Vector3 Unscaled(Vector3 v, Vector3 scale) {
  return {DivideOrZero(v.x, scale.x), DivideOrZero(v.y, scale.y), DivideOrZero(v.z, scale.z)};
}

}  // namespace

Transform::Transform(GameObject& owner) : gameObject_(&owner) {}

Transform::~Transform() {
  // Objects are freed children first, so normally the list is empty here; clearing the back
  // links keeps any stragglers from pointing at freed memory.
  for (Transform* child : children_) child->parent_ = nullptr;
  if (parent_) std::erase(parent_->children_, this);
}

Vector3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 worldPosition) {
  localPosition = parent_ ? parent_->InverseTransformPoint(worldPosition) : worldPosition;
}

Quaternion Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion worldRotation) {
  localRotation = parent_ ? Quaternion::Inverse(parent_->rotation()) * worldRotation : worldRotation;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
  // Scale, then rotate, then offset: with scale 2, no rotation and position (10, 0, 0), the point
  // (3, 0, 0) becomes (16, 0, 0) in the parent's space.
  const Vector3 inParent = localRotation * Scaled(localPoint, localScale) + localPosition;
  return parent_ ? parent_->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
  // Undoes the outermost ancestor first, then this level in reverse order: 16 - 10 = 6, and 6 / 2
  // gives 3 again.
  const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
  return Unscaled(Quaternion::Inverse(localRotation) * (inParent - localPosition), localScale);
}

Transform* Transform::parent() const { return parent_; }

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Walks up from the new parent before anything changes, so a throw leaves the hierarchy intact.
  // A cycle would make the recursive pose queries endless.
  for (const Transform* t = newParent; t; t = t->parent_) {
    if (t == this) {
      throw std::invalid_argument("Transform::SetParent: '" + gameObject_->name +
                                  "' cannot be parented under itself or its own descendant");
    }
  }
  if (gameObject_->dying_ || (newParent && newParent->gameObject_->dying_)) {
    throw std::logic_error("Transform::SetParent: '" + gameObject_->name +
                           "' or its new parent is being destroyed; reparent before Destroy");
  }
  // Read before Reparent, because both values are computed through the old parent chain.
  const Vector3 worldPosition = position();
  const Quaternion worldRotation = rotation();
  Reparent(newParent);
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
  }
  // Runs last, so behaviours called back from here see the final links and pose.
  gameObject_->world().SyncHierarchy(*gameObject_);
}

void Transform::Reparent(Transform* newParent) {
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
}

std::size_t Transform::childCount() const { return children_.size(); }

Transform& Transform::GetChild(std::size_t i) const {
  if (i >= children_.size()) {
    throw std::out_of_range("Transform::GetChild: index " + std::to_string(i) + " but '" +
                            gameObject_->name + "' has " + std::to_string(children_.size()) +
                            " children");
  }
  return *children_[i];
}

GameObject& Transform::gameObject() const { return *gameObject_; }

}  // namespace omnibus
