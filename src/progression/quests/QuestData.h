#pragma once
// The city's chain of 31 quests, built on request in the language of the moment and with the
// active city's numbers of the moment: the ticket goals (the ticket of levels 50, 90 and 120,
// the profit boost and ticket multiplier included) and the served goals (ten times the larger of
// the station and bus capacities) are fixed when the list is built, while every progress value
// reads the live city each time it is evaluated.

#include "platform/core/Behaviour.h"
#include "progression/quests/Quest.h"

#include <vector>

namespace omnibus {

/// No state of its own; sits on the QuestManager's object. Building the list needs the live
/// game state (PersistData); the profit quest's progress needs the economy core when it is read,
/// and the served quests read and reset BusManager's count (0 while there is no bus manager).
class QuestData : public Behaviour {
 public:
  static constexpr int kQuestCount = 31;

  /// A new list of the kQuestCount quests, Id 0 … 30 in order. Chinese texts when the
  /// preference "Language" is "zh", English otherwise. Throws std::logic_error when no
  /// persistence singleton is live.
  std::vector<Quest> GetQuests() const;
};

}  // namespace omnibus
