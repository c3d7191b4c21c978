#pragma once
// A template of scene content: calling it makes a fresh copy (an object with its components and
// children) under `parent`, or as a root for nullptr, and returns the copy's top object. Scene
// content defines the templates; game code holds them in configured fields and instantiates
// them by calling them.

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/Vector3.h"

#include <functional>
#include <stdexcept>

namespace omnibus {

using Prefab = std::function<GameObject&(Transform* parent)>;

/// A copy of `prefab` under `parent`. Throws std::invalid_argument when the template is empty
/// (a configured field that scene content never set).
inline GameObject& Instantiate(const Prefab& prefab, Transform* parent = nullptr) {
  if (!prefab) {
    throw std::invalid_argument("Instantiate: the template is empty; set it in the scene content");
  }
  return prefab(parent);
}

/// A copy of `prefab` under `parent`, moved to `worldPosition`; it keeps the template's rotation.
inline GameObject& Instantiate(const Prefab& prefab, Vector3 worldPosition, Transform* parent) {
  GameObject& copy = Instantiate(prefab, parent);
  copy.transform().SetPosition(worldPosition);
  return copy;
}

}  // namespace omnibus
