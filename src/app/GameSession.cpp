/*
 * Opens the data folder for play, puts the merged configuration and the preferences in force, then
 * posts a notice if the preferences had a problem.
 */
#include "app/GameSession.h"

#include "app/AdsOption.h"
#include "platform/config/GameConfig.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/DataFolder.h"
#include "state/persistence/StorageNotices.h"

#include <utility>

namespace omnibus {

// Members are built in the order the class declares them: if the lock throws, the log, analytics
// and preferences are never opened.
GameSession::GameSession()
    : folder_(DataFolder::Path()),
      lock_(folder_),
      log_(folder_),
      analytics_(folder_),
      preferences_(folder_ / PlayerPrefs::kFileName) {
  GameConfig config = GameConfig::Read(folder_);
  // Has to precede Use, which is handed the config by move.
  AdsOption::ApplyTo(config.ads);
  GameConfig::Use(std::move(config));
  PlayerPrefs::Use(preferences_);
  const PreferenceStore::Problem& problem = preferences_.problem();
  if (problem.reason.empty()) return;
  if (problem.detached) {
    StorageNotices::Post({StorageNotice::Kind::PreferencesDetached, preferences_.File().string(), problem.reason, false});
  } else {
    StorageNotices::Post({StorageNotice::Kind::PreferencesKeptAside, problem.keptAs.string(), problem.reason, false});
  }
}

}  // namespace omnibus
