#include "platform/storage/DataFolderLock.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace omnibus {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd_ < 0 && (errno == EROFS || errno == EACCES || errno == EPERM)) {
    // A folder the game may not write to: a game already playing there holds the lock file
    // open, and a read-only descriptor can still be locked. Without a lock file nobody can
    // hold it, and no game can overwrite another's saves there either.
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0 && errno == ENOENT) return;
  }
  if (fd_ < 0) {
    throw std::runtime_error("cannot open the lock file " + file.string() + ": " + std::strerror(errno));
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int reason = errno;
    // The holder wrote its process id; it is only there to make the message useful.
    char pid[32] = {};
    const ssize_t got = ::pread(fd_, pid, sizeof pid - 1, 0);
    ::close(fd_);
    fd_ = -1;
    if (reason != EWOULDBLOCK) {
      throw std::runtime_error("cannot lock " + file.string() + ": " + std::strerror(reason));
    }
    std::string holder = got > 0 ? std::string(pid, static_cast<std::size_t>(got)) : std::string();
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == ' ')) holder.pop_back();
    const bool digits = !holder.empty() && holder.find_first_not_of("0123456789") == std::string::npos;
    throw DataFolderBusy("another game is running on the data folder " + folder.string() +
                         (digits ? " (process " + holder + ")" : std::string()));
  }
  const std::string pid = std::to_string(::getpid()) + "\n";
  if ((::fcntl(fd_, F_GETFL) & O_ACCMODE) == O_RDWR && ::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
}

DataFolderLock::~DataFolderLock() {
  // Closing releases the lock; the file stays, since removing it would race with a new holder.
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace omnibus
