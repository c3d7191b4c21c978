#include "platform/crash/CrashReporting.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace omnibus {
namespace {

// std::strerror may share its buffer between threads; this never does.
std::string Why(int error) { return std::generic_category().message(error); }

}  // namespace

CrashReporting::Check CrashReporting::CheckDependencies(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) {
    const int error = errno;
    return {false, "cannot reach " + folder.string() + ": " + Why(error)};
  }
  if (!S_ISDIR(info.st_mode)) return {false, folder.string() + " is not a folder"};
  const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    ::close(fd);
    return {true, "available"};
  }
  int error = errno;
  // A file system without unnamed files still tells whether it would take a named one.
  if (error == EOPNOTSUPP || error == EISDIR) {
    if (::access(folder.c_str(), W_OK) == 0) return {true, "available"};
    error = errno;
  }
  return {false, "cannot write into " + folder.string() + ": " + Why(error)};
}

}  // namespace omnibus
