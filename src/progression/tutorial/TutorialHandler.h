#pragma once
// The tutorial of a player's first game: plays the introduction (the Cutscene object) and can
// show a step's speech bubble; once the tutorial is completed it takes its cutscene, its bubble
// and itself away, at the next start of the scene at the latest. The flag it shares with the
// tutorial bus is PlayerModel::IsTutorialCompleted, which the bus sets when it is first tapped.
//
// A scene singleton: the first one created is `instance`, a second one destroys itself.

#include "platform/core/Behaviour.h"
#include "platform/core/Vector3.h"

#include <cstdint>

namespace omnibus {

class SpeechBubble;
class Transform;

class TutorialHandler : public Behaviour {
 public:
  enum class TutorialStep : std::int32_t { HireManager = 0, UpgradeBusiness = 1, UpgradeMachine = 2, Done = 3 };

  /// How long the Done step's bubble stays before everything goes. Game seconds.
  static constexpr float kDoneSeconds = 8;
  /// The point the Done step's bubble points at. World units.
  static constexpr Vector3 kDonePoint{1, 0, 0};

  // Configured in the scene; must outlive the handler (or be cleared first).
  SpeechBubble* Dialog = nullptr;                        ///< The speech bubble of the steps.
  TutorialStep CurrentStep = TutorialStep::HireManager;  ///< The last step shown.
  /// The points the bubbles of steps 0, 1 and 2 point at.
  Transform* HireManager = nullptr;
  Transform* UpgradeBusiness = nullptr;
  Transform* UpgradeMachine = nullptr;
  GameObject* Cutscene = nullptr;  ///< The introduction, switched on at start.

  static inline TutorialHandler* instance = nullptr;

  /// Shows the bubble of `step` and records it; Done also completes the tutorial and removes
  /// everything kDoneSeconds later. A value outside the four steps does nothing. Throws
  /// std::logic_error when the bubble, or the step's point, is not configured.
  void MoveToTutorialStep(TutorialStep step);
  /// Completes the tutorial and destroys the bubble's object, the cutscene and this object.
  void DestroyAll();

  void Awake() override;
  /// A completed tutorial goes at once; otherwise the cutscene starts.
  void Start() override;
  void OnDestroy() override;
};

}  // namespace omnibus
