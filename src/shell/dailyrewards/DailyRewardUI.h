#pragma once
// One day of the daily-reward calendar's panel: the day's label, what it pays, its background
// telling whether it can be claimed now, is still to come or was claimed, and a tick once claimed.

#include "platform/core/Behaviour.h"
#include "platform/core/Colour.h"
#include "shell/dailyrewards/DailyRewards.h"

#include <cstdint>
#include <string>

namespace omnibus {

class GameObject;
class Image;
class Text;

/// Every reference is configured in the cell's template; Initialize and Refresh need them all.
class DailyRewardUI : public Behaviour {
 public:
  enum class DailyRewardState : std::int32_t {
    UNCLAIMED_AVAILABLE = 0,
    UNCLAIMED_UNAVAILABLE = 1,
    CLAIMED = 2,
  };

  bool showRewardName = false;  ///< Configured; the reward text is the same either way.
  Text* textDay = nullptr;
  Text* textReward = nullptr;
  Image* imageRewardBackground = nullptr;
  Image* imageReward = nullptr;
  GameObject* DoneMark = nullptr;  ///< Shown only once the day is claimed.
  // The background's colour in each state.
  Colour spriteClaimed;
  Colour spriteReady;
  Colour spriteUnavailable;

  std::int32_t day = 0;  ///< 1-based.
  DailyRewards::Reward reward;
  DailyRewardState state = DailyRewardState::UNCLAIMED_UNAVAILABLE;

  /// "DAY 3" or, when "Language" is "zh", "第3天".
  static std::string DayText(std::int32_t day, bool chinese);
  /// "x" and the amount as the plain number text writes it ("x5000", "x2.5"); for an amount of 0
  /// or less the unit's name, "Coin" or "Gem". Throws std::invalid_argument for an infinite
  /// amount, which no day can pay.
  static std::string RewardText(const DailyRewards::Reward& reward);

  /// Takes its day and reward: the day's label and the reward's picture and text.
  void Initialize(std::int32_t dayNumber, const DailyRewards::Reward& dayReward);
  /// Draws `state`: the reward text, the background of the state, the tick only when claimed.
  void Refresh();
};

}  // namespace omnibus
