#include "platform/storage/AtomicFile.h"

#include "platform/clock/LocalClock.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace omnibus {
namespace {

[[noreturn]] void Fail(const char* action, const std::filesystem::path& path, int error) {
  throw std::runtime_error(std::string("cannot ") + action + " " + path.string() + ": " +
                           std::generic_category().message(error));
}

// "a FIFO", "a folder", ... for a file that is not a regular one.
const char* KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  return "not a regular file";
}

// Reading or replacing anything but a regular file could hang on a FIFO, read a device forever
// or turn a device into a file, so those are refused.
[[noreturn]] void FailNotRegular(const char* action, const std::filesystem::path& path,
                                 std::string_view resolved, mode_t mode) {
  const bool throughLinks = resolved != path.native();
  throw std::runtime_error(std::string("cannot ") + action + " " + path.string() + ": " +
                           (throughLinks ? std::string(resolved) + ", where its links lead, is " : "it is ") +
                           KindOf(mode) + ", not a regular file");
}

// Owns an open file and closes it on every path out, including exceptions.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
  FileDescriptor& operator=(FileDescriptor&&) = delete;
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // close() can report write errors of some filesystems (NFS) that write() and fsync() did not.
  int Close() { return ::close(std::exchange(fd_, -1)); }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int FsyncRetrying(int fd) {
  int result;
  do result = ::fsync(fd);
  while (result != 0 && errno == EINTR);
  return result;
}

// The names a replacement needs are built in buffers kept per thread, so that once they have
// grown to fit, a save allocates nothing (the autosave runs inside a frame).
struct NameBuffers {
  std::string file;  // the target with its symbolic links followed
  std::string temporary;
  std::string link;
  std::string folder;
};

NameBuffers& Names() {
  thread_local NameBuffers names;
  return names;
}

// `base` + ".tmp-" + pid + "-" + `tag` + n, in `out`.
void TemporaryName(std::string& out, const std::string& base, const char* tag, unsigned n) {
  char digits[48];
  const int length = std::snprintf(digits, sizeof digits, ".tmp-%ld-%s%u", static_cast<long>(::getpid()), tag, n);
  out.assign(base);
  out.append(digits, static_cast<std::size_t>(length));
}

// The file a write to `target` replaces, in Names().file: the target itself or, when it is a
// symbolic link, the file its chain of links ends at (which need not exist yet), so that the
// links stay in place. Fails for a target that is there but is not a regular file.
const std::string& FinalTarget(const std::filesystem::path& target) {
  // As many links as the system itself follows in one path.
  constexpr int kMaxLinks = 40;
  std::string& file = Names().file;
  file.assign(target.native());
  for (int links = 0;; ++links) {
    struct stat info;
    if (::lstat(file.c_str(), &info) != 0) {
      if (errno == ENOENT) return file;  // created by the rename, or refused there for a missing folder
      Fail("replace", target, errno);
    }
    if (S_ISREG(info.st_mode)) return file;
    if (!S_ISLNK(info.st_mode)) FailNotRegular("replace", target, file, info.st_mode);
    if (links == kMaxLinks) Fail("replace", target, ELOOP);
    char destination[PATH_MAX];
    const ssize_t length = ::readlink(file.c_str(), destination, sizeof destination);
    if (length < 0) Fail("replace", target, errno);
    if (static_cast<std::size_t>(length) == sizeof destination) Fail("replace", target, ENAMETOOLONG);
    // A relative destination starts from the link's own folder.
    const std::size_t slash = file.find_last_of('/');
    if (destination[0] == '/' || slash == std::string::npos) file.clear();
    else file.resize(slash + 1);
    file.append(destination, static_cast<std::size_t>(length));
  }
}

// Creates a temporary beside `replaced` that no other writer (thread or process) can be using;
// its name is left in Names().temporary. Failures name `target`, the path the caller gave.
FileDescriptor CreateTemporary(const std::filesystem::path& target, const std::string& replaced) {
  static std::atomic<unsigned> counter{0};
  std::string& temporary = Names().temporary;
  for (;;) {
    TemporaryName(temporary, replaced, "", counter++);
    FileDescriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
    if (file.get() >= 0) return file;
    // A temporary left by a killed process that had the same pid: step past it.
    if (errno != EEXIST) Fail("replace", target, errno);
  }
}

// Flushes the folder of `replaced`; failures name `target`.
void FlushFolder(const std::filesystem::path& target, const std::string& replaced) {
  std::string& folder = Names().folder;
  const std::string& name = replaced;
  const std::size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) folder.assign(".");
  else folder.assign(name, 0, slash == 0 ? 1 : slash);
  FileDescriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.get() < 0) Fail("flush the folder of", target, errno);
  // Some filesystems cannot flush a folder at all; the rename is then as durable as they allow.
  if (FsyncRetrying(directory.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
    Fail("flush the folder of", target, errno);
}

// Copies `from` into the new file `to` (O_EXCL) and flushes it; returns 0 or the error, with
// `to` removed again unless it was already there.
int CopyInto(const std::string& from, const std::string& to) {
  FileDescriptor in{::open(from.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.get() < 0) return errno;
  FileDescriptor out{::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
  if (out.get() < 0) return errno;
  int error = 0;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(in.get(), buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count < 0 || !WriteAll(out.get(), std::string_view(buffer, static_cast<std::size_t>(count)))) {
      error = errno;
      break;
    }
    if (count == 0) break;
  }
  if (error == 0 && FsyncRetrying(out.get()) != 0) error = errno;
  if (out.Close() != 0 && error == 0) error = errno;
  if (error != 0) ::unlink(to.c_str());
  return error;
}

// Gives the current `file` a second name at `backup`, replacing an older backup atomically. A
// backup on another filesystem than the file (one reached through a link), or on one that
// refuses second names, is a copy instead.
int BackUp(const std::string& file, const std::filesystem::path& backup) {
  std::string& link = Names().link;
  for (unsigned attempt = 0;; ++attempt) {
    TemporaryName(link, backup.native(), "link", attempt);
    int error = ::link(file.c_str(), link.c_str()) == 0 ? 0 : errno;
    if (error == EXDEV || error == EPERM) error = CopyInto(file, link);
    if (error == 0) break;
    if (error == ENOENT) return 0;  // nothing to back up yet
    if (error != EEXIST) return error;
  }
  if (::rename(link.c_str(), backup.c_str()) != 0) {
    const int error = errno;
    ::unlink(link.c_str());
    return error;
  }
  return 0;
}

void Replace(const std::filesystem::path& target, std::string_view bytes,
             const std::filesystem::path* backup) {
  const std::string& file = FinalTarget(target);
  FileDescriptor written = CreateTemporary(target, file);
  const std::string& temporary = Names().temporary;
  int error = 0;
  if (!WriteAll(written.get(), bytes) || FsyncRetrying(written.get()) != 0) error = errno;
  if (written.Close() != 0 && error == 0) error = errno;
  if (error == 0 && backup) error = BackUp(file, *backup);
  if (error == 0 && ::rename(temporary.c_str(), file.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    Fail("replace", target, error);
  }
  FlushFolder(target, file);
}

[[noreturn]] void FailTooLarge(const std::filesystem::path& path, std::uint64_t size, std::size_t maxBytes) {
  throw std::runtime_error("cannot read " + path.string() + ": it holds " + std::to_string(size) +
                           " bytes, more than the " + std::to_string(maxBytes) + " such a file may hold");
}

// "20261223T034017" for the moment a damaged file was found.
std::string CompactStamp(DateTime moment) {
  const std::string iso = moment.ToIso();
  return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2) + "T" + iso.substr(11, 2) +
         iso.substr(14, 2) + iso.substr(17, 2);
}

}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes) {
  Replace(target, bytes, nullptr);
}

void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                         const std::filesystem::path& backup) {
  Replace(target, bytes, &backup);
}

namespace {

// The temporaries beside `file` whose names start with its name, of writers no longer running.
int RemoveStaleTemporariesBeside(const std::filesystem::path& file) {
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  const std::string stem = file.filename().string();
  int removed = 0;
  std::error_code error;
  // Both the target's temporaries and those of its backup link start with the target's name.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    const std::size_t tag = name.rfind(".tmp-");
    if (name.compare(0, stem.size(), stem) != 0 || tag == std::string::npos || tag < stem.size())
      continue;
    const long pid = std::strtol(name.c_str() + tag + 5, nullptr, 10);
    if (pid <= 0 || (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)) {
      std::error_code ignored;
      removed += std::filesystem::remove(entry.path(), ignored) ? 1 : 0;
    }
  }
  return removed;
}

}  // namespace

int RemoveStaleTemporaries(const std::filesystem::path& target) {
  int removed = RemoveStaleTemporariesBeside(target);
  // Through a link, the new file was written beside the file the link leads to.
  try {
    const std::filesystem::path file = FinalTarget(target);
    if (file != target) removed += RemoveStaleTemporariesBeside(file);
  } catch (const std::runtime_error&) {
    // Not a file: no writer can have left anything beside it.
  }
  return removed;
}

std::filesystem::path FreeNameBeside(const std::filesystem::path& file, std::string_view tag) {
  std::error_code error;
  std::filesystem::path free = file;
  const std::string name = file.filename().string() + "." + std::string(tag) + "-" + CompactStamp(LocalClock::Now());
  free.replace_filename(name);
  for (int attempt = 2; std::filesystem::exists(free, error); ++attempt)
    free.replace_filename(name + "-" + std::to_string(attempt));
  return free;
}

std::filesystem::path SetAsideDamaged(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::path aside = FreeNameBeside(file, "damaged");
  std::filesystem::rename(file, aside, error);
  if (error) Fail("move aside", file, error.value());
  return aside;
}

std::string ReadWholeFile(const std::filesystem::path& path, std::size_t maxBytes) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  if (file.get() < 0) Fail("read", path, errno);
  struct stat info;
  if (::fstat(file.get(), &info) != 0) Fail("read", path, errno);
  if (!S_ISREG(info.st_mode)) FailNotRegular("read", path, path.native(), info.st_mode);
  if (static_cast<std::uint64_t>(info.st_size) > maxBytes) FailTooLarge(path, static_cast<std::uint64_t>(info.st_size), maxBytes);
  std::string content;
  content.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count == 0) return content;
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail("read", path, errno);
    }
    // A file that grows while it is read is held to the same limit.
    if (static_cast<std::size_t>(count) > maxBytes - content.size())
      FailTooLarge(path, content.size() + static_cast<std::size_t>(count), maxBytes);
    content.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace omnibus
