/*
 * Hands each component its owner during construction: an OwnerScope puts the object in a shared
 * static slot, the base constructor takes it out, and the scope's end restores the previous value.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"

#include <stdexcept>
#include <utility>

namespace omnibus {

Component::OwnerScope::OwnerScope(GameObject& owner)
    : previous_(std::exchange(constructingOwner_, &owner)) {}

Component::OwnerScope::~OwnerScope() { constructingOwner_ = previous_; }

Component::Component() : gameObject_(std::exchange(constructingOwner_, nullptr)) {
  // The exchange emptied the slot, so a second component constructed under the same scope throws
  // here too.
  if (!gameObject_) {
    throw std::logic_error("Component: create components with GameObject::AddComponent<T>()");
  }
}

Component::~Component() = default;

GameObject& Component::gameObject() const { return *gameObject_; }

Transform& Component::transform() const { return gameObject_->transform(); }

bool Component::DestroyedNow() const {
  return destroyRequested_ || dying_ || gameObject_->IsDestroyed();
}

}  // namespace omnibus
