#pragma once
// What the player must hear about their files: a save found damaged and kept aside, a save of an
// earlier version that would not convert, a save that failed, preferences that could not be read,
// a save imported in place of another.
// The game's steps post them here; the main screen shows each once, in the player's language.

#include <deque>
#include <optional>
#include <string>

namespace omnibus {

struct StorageNotice {
  enum class Kind {
    SaveKeptAside,         ///< `keptAs`: the damaged save; `fromBackup`: play goes on from the last good one.
    BackupKeptAside,       ///< `keptAs`: the damaged backup; play goes on from a new game.
    LegacyNotConverted,    ///< The earlier version's save stays in place (`detail`: why).
    SaveFailed,            ///< `detail`: the system's reason; the autosave keeps trying.
    PreferencesKeptAside,  ///< `keptAs`: the unreadable preferences file; settings start afresh.
    PreferencesDetached,   ///< Unreadable and immovable: settings of this run are not kept.
    SaveImported,          ///< `keptAs`: the save the import replaced (empty: there was none).
  };
  Kind kind = Kind::SaveFailed;
  std::string keptAs;
  std::string detail;
  bool fromBackup = false;
};

/// Static queue shared by the run, used from the main thread.
struct StorageNotices {
  /// Queues `notice` unless the same problem (kind and file, or kind and reason) was already
  /// posted in this run and not resolved since.
  static void Post(StorageNotice notice);
  /// The problem of `kind` went away (a save succeeded): a new one will be told again.
  static void Resolve(StorageNotice::Kind kind);
  /// The oldest notice not yet shown, taken off the queue.
  static std::optional<StorageNotice> Take();
  /// Forgets everything (a new run; tests).
  static void Clear();
};

}  // namespace omnibus
