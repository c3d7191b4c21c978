#pragma once
// What a game holds on its data folder while it plays: the lock that keeps a second game off
// it, the log file, and the player's preferences, opened from the folder and written back on
// every change, and the analytics file. It also reads the folder's configuration (GameConfig)
// once, lays the --ads settings over it (AdsOption.h) and puts it in force. Tools that only
// read data open none of it.

#include "platform/analytics/AnalyticsSinks.h"
#include "platform/log/LogFile.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/storage/DataFolderLock.h"

#include <filesystem>

namespace omnibus {

class GameSession {
 public:
  /// Takes the data folder (DataFolder::Path()). Throws DataFolderBusy when another game plays
  /// on it, std::runtime_error when it cannot be used at all. A preferences file that cannot be
  /// read is kept aside and the player told (StorageNotices.h).
  GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

 private:
  std::filesystem::path folder_;
  DataFolderLock lock_;
  LogFile log_;
  AnalyticsFile analytics_;
  PreferenceStore preferences_;
};

}  // namespace omnibus
