#pragma once
// The daily-reward calendar: a reward for each day in a row on which the player comes back and
// claims it. A claim is possible again once a whole day has passed since the last one; between
// one and two days the next day of the week is offered, after two days or more (and after the
// week's last day) the week starts again at day 1. Its state lives in the preference store
// under its own keys, never in the save file.
//
// The calendar's clock is the player's wall clock (LocalClock, which tests shift) plus
// `debugTime` hours.

#include "platform/clock/DateTime.h"
#include "platform/core/Behaviour.h"
#include "platform/events/Notification.h"
#include "platform/ui/VectorSprite.h"
#include "state/model/CoinType.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace omnibus {

/// Needs nothing else; the panel (DailyRewardsInterface) and the claim handler sit on its object.
class DailyRewards : public Behaviour {
 public:
  /// One day of the week.
  struct Reward {
    CoinType unit = CoinType::Coin;
    double reward = 0;                         ///< Money, or gems (whole ones are paid).
    VectorSprite sprite = VectorSprite::None;  ///< Its picture in the day's cell.
  };

  /// The time of the last claim, in the round-trip form of LocalClock::ToRoundTrip.
  static constexpr const char* kLastRewardTimeKey = "LastRewardTime";
  /// The last day claimed, 1-based.
  static constexpr const char* kLastRewardKey = "LastReward";
  /// The testing shift of the calendar's clock. Whole hours.
  static constexpr const char* kDebugTimeKey = "DebugTime";

  static constexpr double kDaySeconds = 86400;
  /// The quit step asks for the "ntf_04" reminder only when the next reward is further away.
  /// Seconds.
  static constexpr double kReminderAfterSeconds = 30;

  std::vector<Reward> rewards;            ///< Day d is element d - 1. Configured.
  std::optional<DateTime> lastRewardTime; ///< Local time of the last claim; none before the first.
  std::int32_t availableReward = 0;       ///< The day that can be claimed now; 0 when none.
  std::int32_t lastReward = 0;            ///< The last day claimed; 0 when none (or the week restarts).
  bool keepOpen = false;                  ///< Configured: the panel opens at start even with nothing to claim.
  /// Raised by a claim, with the day claimed in `claimedDay` meanwhile.
  Notification onClaimPrize;
  std::int32_t claimedDay = 0;            ///< The day of the claim being raised. 1-based.
  std::int32_t debugTime = 0;             ///< Added to the calendar's clock. Whole hours; 0 in normal play.

  /// The calendar's clock: the local time plus debugTime hours, within the DateTime limit.
  DateTime Now() const;
  /// Reads the last claim from the store and decides availableReward (and lastReward, when the
  /// week starts again).
  void CheckRewards();
  /// Pays availableReward through onClaimPrize and stores the claim; with nothing to claim it
  /// logs the refusal and pays nothing. Either way it checks again.
  void ClaimPrize();
  /// Seconds from now until one day after the last claim; negative once that is past (and far
  /// below zero before the first claim).
  double GetTimeDifference() const;

  /// Takes the testing shift from the store.
  void Awake() override;
  /// The calendar's own quit step: asks for "ntf_04" for the moment the next reward is ready,
  /// when that is more than kReminderAfterSeconds away.
  void OnApplicationQuit() override;

 private:
  bool toldUnreadable_ = false;  ///< An unreadable claim time is logged once, not at every check.
};

}  // namespace omnibus
