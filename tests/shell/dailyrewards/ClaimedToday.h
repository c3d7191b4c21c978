#pragma once
// A data folder whose player has claimed today's daily reward already, so the calendar's panel
// does not open itself over the city at start: for scripts that play something else.

#include "platform/clock/LocalClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "shell/dailyrewards/DailyRewards.h"

#include <filesystem>

namespace omnibus::testing {

/// Writes the claim of day 1, now, into the preference file of `dataFolder` (made if missing).
inline void ClaimedToday(const std::filesystem::path& dataFolder) {
  std::filesystem::create_directories(dataFolder);
  PreferenceStore store(dataFolder / PlayerPrefs::kFileName);
  store.SetString(DailyRewards::kLastRewardTimeKey, LocalClock::ToRoundTrip(LocalClock::Now()));
  store.SetInt(DailyRewards::kLastRewardKey, 1);
}

}  // namespace omnibus::testing
