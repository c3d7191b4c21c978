#pragma once
// The air-drop panel's choice of claim button: a new player's first air drop is free, every
// later one asks for an advert.

#include "platform/core/Behaviour.h"

namespace omnibus {

class GameObject;

/// On the panel's own object, so it chooses each time the panel opens.
class AirdropPanel : public Behaviour {
 public:
  GameObject* FreeButton = nullptr;  ///< Shown until the free air drop was claimed; not owned.
  GameObject* AdButton = nullptr;    ///< Shown from then on; not owned.

  /// Shows exactly one of the two, by preference PlaneManager::kTutorialKey.
  void OnEnable() override;
};

}  // namespace omnibus
