#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"

#include <deque>

namespace omnibus {

GameObject::GameObject(World& world, std::string objectName, bool active)
    : name(std::move(objectName)), world_(&world), transform_(*this), activeSelf_(active) {}

GameObject::~GameObject() {
  // Last added first, the way members are destroyed.
  while (!components_.empty()) components_.pop_back();
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  world_->SyncHierarchy(*this);
}

bool GameObject::activeSelf() const { return activeSelf_; }

bool GameObject::activeInHierarchy() const {
  for (const Transform* t = &transform_; t; t = t->parent_) {
    if (!t->gameObject_->activeSelf_) return false;
  }
  return true;
}

Transform& GameObject::transform() { return transform_; }

const Transform& GameObject::transform() const { return transform_; }

bool GameObject::IsDestroyed() const {
  if (!Component::destructionUnderway_) return false;
  for (const Transform* t = &transform_; t; t = t->parent_) {
    if (t->gameObject_->destroyRequested_ || t->gameObject_->dying_) return true;
  }
  return false;
}

World& GameObject::world() const { return *world_; }

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& added = *component;
  components_.push_back(std::move(component));
  if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) world_->Register(*behaviour);
}

void GameObject::VisitHierarchy(bool includeInactive,
                                const std::function<bool(GameObject&)>& visit) {
  // Depth first with an explicit stack, so a deep hierarchy cannot overflow the call stack. The
  // stacks are kept per nesting level (a visit may start another), so once they have grown a
  // visit allocates nothing: activation happens in play, for every pooled object.
  thread_local std::deque<std::vector<GameObject*>> stacks;
  thread_local std::size_t depth = 0;
  if (stacks.size() <= depth) stacks.emplace_back();
  std::vector<GameObject*>& pending = stacks[depth];
  struct Nesting {
    std::size_t& depth;
    explicit Nesting(std::size_t& d) : depth(d) { ++depth; }
    ~Nesting() { --depth; }
  } nesting(depth);
  pending.clear();
  pending.push_back(this);
  while (!pending.empty()) {
    GameObject* object = pending.back();
    pending.pop_back();
    if (!includeInactive && !object->activeInHierarchy()) continue;
    if (!visit(*object)) return;
    const auto& children = object->transform_.children_;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
      pending.push_back(&(*child)->gameObject());
    }
  }
}

}  // namespace omnibus
