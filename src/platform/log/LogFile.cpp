/*
 * Sets the previous log aside, opens a new file and installs a lambda as the log's sink that
 * stamps, writes and flushes each line. The lambda uses this object's file and mutex, so the
 * destructor uninstalls it before closing the file.
 */
#include "platform/log/LogFile.h"

#include "platform/clock/LocalClock.h"
#include "platform/log/Log.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

namespace omnibus {

LogFile::LogFile(const std::filesystem::path& folder) : path_(folder / kFileName) {
  std::error_code error;
  if (std::filesystem::is_regular_file(path_, error)) std::filesystem::rename(path_, folder / kPreviousName, error);
  // Only a regular file (or none) is opened: the log never writes into a device or through a link.
  std::string why = "it is not a regular file";
  if (!std::filesystem::exists(std::filesystem::symlink_status(path_, error))) {
    // The "e" closes the file on exec, so programs started by the game do not inherit it.
    file_ = std::fopen(path_.c_str(), "we");
    if (file_ == nullptr) why = std::strerror(errno);
  }
  if (file_ == nullptr) {
    Log::ToStandardError(LogLevel::Warning, "cannot keep the log in " + path_.string() + " (" + why +
                                                "); only warnings and errors are shown, on the terminal");
    Log::SetMinimumLevel(LogLevel::Warning);
    return;
  }
  Log::SetMinimumLevel(LogLevel::Debug);
  Log::SetSink([this](LogLevel level, std::string_view message) {
    {
      // The time is read under the lock too, so stamps are taken in the order in which lines are
      // written.
      std::lock_guard lock(mutex_);
      const std::string stamp = LocalClock::Now().ToIso();
      // A string_view need not end in a null character, so its length is passed as the precision.
      std::fprintf(file_, "%s %s%.*s\n", stamp.c_str(), Log::Tag(level), static_cast<int>(message.size()), message.data());
      std::fflush(file_);
    }
    if (level >= LogLevel::Warning) Log::ToStandardError(level, message);
  });
}

LogFile::~LogFile() {
  Log::SetMinimumLevel(LogLevel::Info);
  // Without a file no sink was installed, so only the level needed restoring.
  if (file_ == nullptr) return;
  Log::SetSink({});
  std::fclose(file_);
}

}  // namespace omnibus
