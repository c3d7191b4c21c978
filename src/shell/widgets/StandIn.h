#pragma once
// A widget that takes another's place while that one is hidden: the "MAX" of an upgrade line
// whose price button is gone for good, the "Built" of a building.

#include "platform/core/Behaviour.h"

namespace omnibus {

class GameObject;

/// Sits on an object that stays active while both are in view (their row).
class StandIn : public Behaviour {
 public:
  GameObject* original = nullptr;  ///< Watched. [Limit: set before the object is first active]
  GameObject* standIn = nullptr;   ///< Shown exactly while `original` is hidden.

  void OnEnable() override { Follow(); }
  void Update() override { Follow(); }

 private:
  void Follow();
};

}  // namespace omnibus
