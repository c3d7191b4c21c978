#pragma once
// A thing in the game world: a name, a tag, an active flag, a transform and components.
// Created and owned by the World (World::CreateGameObject), freed by Destroy.

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace omnibus {

class Behaviour;
class World;

/// Behaviour.h: records which frame callbacks T has of its own.
template <class T>
void NoteOwnCallbacks(T& added);

class GameObject {
 public:
  std::string name;              ///< Found by World::Find; need not be unique.
  std::string tag = "Untagged";  ///< Free-form group label.

  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  /// Activates or deactivates this object and, through it, its children. Behaviours whose
  /// active-and-enabled state changes get Awake (the first time) and OnEnable, or OnDisable,
  /// inside this call. Deactivation stops every routine of the behaviours that became inactive.
  void SetActive(bool value);
  bool activeSelf() const;
  /// Active itself and all its ancestors.
  bool activeInHierarchy() const;

  Transform& transform();
  const Transform& transform() const;

  /// Constructs a T (which derives from Component) owned by this object and returns it. A
  /// behaviour added to an object that is active in the hierarchy gets Awake and, if enabled,
  /// OnEnable before this returns.
  template <class T, class... Args>
  T& AddComponent(Args&&... args);

  /// The first component of type T (or derived from it), in the order added; nullptr if none.
  template <class T>
  T* GetComponent();

  /// Every T on this object (not its children), in the order added, into `results` (cleared
  /// first; its storage is reused, so a caller that keeps it allocates nothing).
  template <class T>
  void GetComponents(std::vector<T*>& results);

  /// The first T on this object or its descendants, depth first. Objects inactive in the
  /// hierarchy (and so their whole subtree) are skipped unless `includeInactive`.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false);
  /// Every T on this object and its descendants, in the same order as GetComponentInChildren.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false);
  /// The same into `results` (cleared first), whose storage is reused.
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& results, bool includeInactive = false);

  /// Destroy was called on this object or an ancestor; it is freed at the end of the frame.
  bool IsDestroyed() const;

  World& world() const;

 private:
  friend class World;
  friend class Transform;
  friend void Destroy(GameObject& object);

  GameObject(World& world, std::string name, bool active);
  void Attach(std::unique_ptr<Component> component);
  /// Calls `visit` on this object and its descendants, depth first, until it returns false.
  void VisitHierarchy(bool includeInactive, const std::function<bool(GameObject&)>& visit);

  World* world_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_;
  bool destroyRequested_ = false;
  bool dying_ = false;  ///< Being torn down at the end of the frame; freed right after.
};

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent: T must derive from Component");
  Component::OwnerScope scope(*this);
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& added = *component;
  if constexpr (std::is_base_of_v<Behaviour, T>) NoteOwnCallbacks(added);
  Attach(std::move(component));
  return added;
}

template <class T>
T* GameObject::GetComponent() {
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get())) return match;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& results) {
  results.clear();
  for (const auto& component : components_) {
    if (auto* match = dynamic_cast<T*>(component.get())) results.push_back(match);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) {
  T* found = nullptr;
  VisitHierarchy(includeInactive, [&found](GameObject& object) {
    found = object.GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) {
  std::vector<T*> found;
  GetComponentsInChildren(found, includeInactive);
  return found;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& results, bool includeInactive) {
  results.clear();
  VisitHierarchy(includeInactive, [&results](GameObject& object) {
    for (const auto& component : object.components_) {
      if (auto* match = dynamic_cast<T*>(component.get())) results.push_back(match);
    }
    return true;
  });
}

}  // namespace omnibus
