#include "shell/dailyrewards/DailyRewards.h"

#include "platform/clock/LocalClock.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "shell/notifications/NotificationHandler.h"
#include "state/persistence/PersistData.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace omnibus {
namespace {

constexpr ReminderText kRewardReady{"ntf_04", "Free reward!", "Your daily reward is ready to collect!", "有你的免费奖励!",
                                "快去领取你的每日奖励，别错过啦!"};

}  // namespace

void DailyRewards::Awake() { debugTime = PlayerPrefs::GetInt(kDebugTimeKey, 0); }

DateTime DailyRewards::Now() const {
  DateTime now = LocalClock::Now();
  // A shift longer than the calendar (a damaged "DebugTime") would not fit in ticks; anything
  // beyond an hour more than the calendar's span lands on its first or last moment all the same.
  constexpr std::int64_t kTicksPerHour = 3600 * DateTime::kTicksPerSecond;
  constexpr std::int64_t kMostHours = DateTime::kMaxTicks / kTicksPerHour + 1;
  const std::int64_t hours = std::clamp<std::int64_t>(debugTime, -kMostHours, kMostHours);
  now.Ticks = std::clamp<std::int64_t>(now.Ticks + hours * kTicksPerHour, 0, DateTime::kMaxTicks);
  return now;
}

void DailyRewards::CheckRewards() {
  const auto days = static_cast<std::int32_t>(rewards.size());
  lastReward = PlayerPrefs::GetInt(kLastRewardKey, 0);
  // A day the week does not have (the week was made shorter) starts the week again.
  if (lastReward < 0 || lastReward > days) lastReward = 0;
  const std::string stored = PlayerPrefs::GetString(kLastRewardTimeKey);
  if (stored.empty()) {
    lastRewardTime.reset();
    availableReward = 1;
    return;
  }
  lastRewardTime = LocalClock::ParseRoundTrip(stored);
  if (!lastRewardTime) {
    // Nothing can say how long ago the last claim was: the week starts again, as after a long absence.
    if (!toldUnreadable_) Log::Warning("daily rewards: the last claim's time \"" + stored + "\" cannot be read");
    toldUnreadable_ = true;
    availableReward = 1;
    lastReward = 0;
    return;
  }
  // The clock set back counts as time passed too, so a changed clock never locks the calendar.
  const double hours = std::fabs(lastRewardTime->SecondsUntil(Now())) / 3600;
  const double daysAway = std::floor(hours / 24);
  if (daysAway < 1) {
    availableReward = 0;
  } else if (daysAway < 2 && lastReward < days) {
    availableReward = lastReward + 1;
  } else {
    availableReward = 1;
    lastReward = 0;
  }
}

void DailyRewards::ClaimPrize() {
  if (availableReward >= 1) {
    claimedDay = availableReward;
    onClaimPrize.Raise();
    PlayerPrefs::SetInt(kLastRewardKey, claimedDay);
    PlayerPrefs::SetString(kLastRewardTimeKey, LocalClock::ToRoundTrip(Now()));
    PlayerPrefs::SetInt(kDebugTimeKey, debugTime);
  } else {
    Log::Warning("Error! The player is trying to claim the same reward twice.");
  }
  if (NotificationHandler::instance != nullptr) NotificationHandler::instance->AskPermission();
  CheckRewards();
}

double DailyRewards::GetTimeDifference() const {
  return Now().SecondsUntil(lastRewardTime.value_or(DateTime{})) + kDaySeconds;
}

void DailyRewards::OnApplicationQuit() {
  CheckRewards();
  const double left = GetTimeDifference();
  if (left > kReminderAfterSeconds) PersistData::AskForReminder(kRewardReady, left);
}

}  // namespace omnibus
