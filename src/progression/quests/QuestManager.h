#pragma once
// Walks the player through the city's quest chain one quest at a time. The active quest's index
// lives in the preference "ActiveQuest"; the panel shows its title, goal, progress and reward and,
// once the goal is met, the claim button and the badge on the main screen's quest button. Every
// change a quest may watch (a passenger called out, a purchase, the panel opening) only redraws:
// completion is always read from the live values.

#include "platform/core/Behaviour.h"
#include "progression/quests/Quest.h"
#include "simulation/hooks/SimulationHooks.h"

#include <vector>

namespace omnibus {

class GameObject;
class QuestData;
class Slider;
class Text;

/// The first live object registers itself as `instance` and as the simulation's quest listener
/// until it is destroyed; a later one is left in place but ignored. Needs a QuestData on its
/// object, the live game state once it starts and the economy core when a reward is claimed.
class QuestManager : public Behaviour, public QuestEventListener {
 public:
  static inline QuestManager* instance = nullptr;

  /// The preference that holds the active quest's index. [Limit: 0 … QuestData::kQuestCount - 1]
  static constexpr const char* kActiveQuestKey = "ActiveQuest";

  Text* QuestHeaderText = nullptr;
  Text* QuestDescriptionText = nullptr;
  Text* QuestProgressText = nullptr;
  Text* QuestRewardText = nullptr;          ///< The reward, or "DONE" at the end of the chain.
  Slider* Progress = nullptr;               ///< The share of the goal reached; hidden at the end.
  GameObject* ClaimButton = nullptr;        ///< Shown while the active quest is complete.
  GameObject* NotificationBadge = nullptr;  ///< Shown with the claim button.
  /// The chain as last built.
  std::vector<Quest> quests;

  /// The preference "ActiveQuest" (default 0), read on every call. A value outside the chain (a
  /// hand-edited preference, or a save that restored one) is clamped into it, below 0 to the
  /// first quest and beyond the last to the last, written back and logged once as a warning.
  int ActiveQuestId();
  /// The active quest of the list; nullptr while the list is empty (before the start).
  Quest* CurrentQuest();

  /// Redraws the panel.
  void OnQuestRelatedEvent() override;
  /// Pays the active quest's reward, pulses, moves to the next quest and redraws. Bound to
  /// ClaimButton, which is only shown for a completed quest, so it does not test completion.
  void ClaimReward();
  /// Builds the chain afresh, moves the index on unless the chain has ended, and runs the start
  /// action of the quest now active.
  void NextQuest();
  /// Writes the active quest into the panel: texts, reward, bar, claim button and badge.
  void UpdateUI();
  /// Builds the chain afresh and redraws: a goal's text holds an amount written in the notation
  /// of the moment the chain was built.
  void RebuildTexts();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  /// Throws std::logic_error when the object has no QuestData.
  const QuestData& Data();
};

}  // namespace omnibus
