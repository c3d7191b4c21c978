#pragma once
// One game at a time on a data folder: two would overwrite each other's saves, and the first to
// quit would lose its session. The lock is the system's advisory lock on a file in the folder,
// so it goes with the process however that ends (a crash or a kill leaves nothing stale).

#include <filesystem>
#include <stdexcept>

namespace omnibus {

/// Another process holds the folder. The message names it (and its process id when known).
struct DataFolderBusy : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// Held from construction to destruction. Tools that only read need none.
class DataFolderLock {
 public:
  /// The lock file's name inside the folder; it holds the holder's process id.
  static constexpr const char* kFileName = "omnibus.lock";

  /// Takes the lock of `folder` (which must exist) without waiting. Throws DataFolderBusy when
  /// another process holds it, std::runtime_error when the lock file cannot be opened. In a
  /// folder the process may not write to, an existing lock file is locked read-only and a
  /// missing one needs no lock (nothing can be saved there).
  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace omnibus
