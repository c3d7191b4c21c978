/*
 * Compares the live progress value with the goal on each call and keeps no result.
 */
#include "progression/quests/Quest.h"

#include "state/money/MoneyFormat.h"

namespace omnibus {

std::string Quest::Progress() const {
  std::string text = MoneyFormat::DefaultWithoutIcon(relatedVal());
  text += '/';
  MoneyFormat::AppendDefaultWithoutIcon(GoalNumber, text);
  return text;
}

// Not capped: 15 of 10 gives 1.5.
float Quest::f_Progress() const { return static_cast<float>(relatedVal() / GoalNumber); }

bool Quest::IsCompleted() const { return relatedVal() >= GoalNumber; }

}  // namespace omnibus
