#pragma once
// The air-drop plane's button: its cooldown after a claim and the arrow that points a new player
// at it until the first, free air drop is claimed.

#include "platform/core/Behaviour.h"

namespace omnibus {

class Button;
class GameObject;

/// The first to wake is `instance`; a later one is left in place but ignored.
class PlaneManager : public Behaviour {
 public:
  static inline PlaneManager* instance = nullptr;
  /// Preference (int): 1 once the first, free air drop has been claimed; absent or 0 before.
  static constexpr const char* kTutorialKey = "PlaneTutorial";
  /// Game seconds the plane's button stays unusable after a claim (half as many real seconds
  /// during a speed boost). The cooldown lives in memory only: a restart ends it.
  static constexpr float kClickCooldownSeconds = 50;

  Button* PlaneButton = nullptr;        ///< The button the plane carries; not owned.
  GameObject* TutorialArrow = nullptr;  ///< Points at the plane until the first claim; optional.

  /// The plane's button stops working and comes back kClickCooldownSeconds of game time later.
  void startClickCooldown();
  /// The plane's button works again.
  void EnableButton();
  /// Stores that the free air drop was claimed and takes the arrow away.
  void TutorialCompleted();

  void Awake() override;
  /// Takes the arrow away when the free air drop was claimed in an earlier game.
  void Start() override;
  void OnDestroy() override;
};

}  // namespace omnibus
