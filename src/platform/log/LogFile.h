#pragma once
// Where the game's log goes while it plays: every line, stamped with the local time, to a file
// in the data folder, and only warnings and errors to the terminal, which would otherwise fill
// with the chatter of play.

#include <cstdio>
#include <filesystem>
#include <mutex>

namespace omnibus {

/// Installs itself as the log's sink (Log.h) with the minimum level Debug (the file keeps every
/// line, the sound system's own among them); restores the default sink and level when destroyed.
/// One at a time.
class LogFile {
 public:
  /// The log's name inside the data folder; the previous run's log is kept beside it as
  /// kPreviousName.
  static constexpr const char* kFileName = "omnibus.log";
  static constexpr const char* kPreviousName = "omnibus.previous.log";

  /// Opens `folder`/kFileName afresh. When it cannot be opened (or is not a regular file) the
  /// terminal still shows only warnings and errors, and the reason is reported there once.
  explicit LogFile(const std::filesystem::path& folder);
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::FILE* file_ = nullptr;
  std::mutex mutex_;
};

}  // namespace omnibus
