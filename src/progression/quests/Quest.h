#pragma once
// One goal of the city's quest chain: a value the player already sees (a capacity, the bus
// speed, a building, passengers served, ...), the number it has to reach and the gems it pays.
// Completion is never stored: it is read from the live value every time it is asked.

#include "state/model/CoinType.h"

#include <functional>
#include <string>

namespace omnibus {

/// A plain record; QuestData builds the chain, QuestManager walks it.
struct Quest {
  /// The value the marker quest at the end of the chain reports: nothing left to do.
  static constexpr double kFinished = -1000;

  int Id = 0;               ///< Position in the chain. [Limit: 0 … 30]
  std::string Header;       ///< Title line.
  std::string Description;  ///< Goal line; the English ones begin with "-".
  /// The progress value, read afresh on every call (it reads the live city).
  std::function<double()> relatedVal;
  double GoalNumber = 0;  ///< The value at which the quest is complete.
  bool IsActive = false;  ///< Set by the tracker on the quest it moves to.
  CoinType RewardType = CoinType::Gem;
  double RewardAmount = 0;  ///< Money, or a whole number of gems.
  /// Run by the tracker when the quest becomes active (not when the game starts on it).
  std::function<void()> InitialFunc;

  /// The progress and the goal as money texts without the icon: "6/10".
  std::string Progress() const;
  /// The progress as a share of the goal, divided in double and narrowed to float.
  float f_Progress() const;
  /// The progress value has reached the goal.
  bool IsCompleted() const;
};

}  // namespace omnibus
