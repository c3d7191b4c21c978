#include "platform/storage/AtomicFile.h"

#include "platform/clock/LocalClock.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cerrno>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace omnibus {
namespace {

[[noreturn]] void Fail(const char* action, const std::filesystem::path& path, int error) {
  throw std::runtime_error(std::string("cannot ") + action + " " + path.string() + ": " +
                           std::generic_category().message(error));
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

// Creates a temporary that no other writer (thread or process) can be using; its name is left in
// Names().temporary.
FileDescriptor CreateTemporary(const std::filesystem::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string& temporary = Names().temporary;
  for (;;) {
    TemporaryName(temporary, target.native(), "", counter++);
    FileDescriptor file{::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)};
    if (file.get() >= 0) return file;
    // A temporary left by a killed process that had the same pid: step past it.
    if (errno != EEXIST) Fail("replace", target, errno);
  }
}

void FlushFolder(const std::filesystem::path& target) {
  std::string& folder = Names().folder;
  const std::string& name = target.native();
  const std::size_t slash = name.find_last_of('/');
  if (slash == std::string::npos) folder.assign(".");
  else folder.assign(name, 0, slash == 0 ? 1 : slash);
  FileDescriptor directory{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.get() < 0) Fail("flush the folder of", target, errno);
  // Some filesystems cannot flush a folder at all; the rename is then as durable as they allow.
  if (FsyncRetrying(directory.get()) != 0 && errno != EINVAL && errno != ENOTSUP)
    Fail("flush the folder of", target, errno);
}

// Gives the current target a second name at `backup`, replacing an older backup atomically.
int BackUp(const std::filesystem::path& target, const std::filesystem::path& backup) {
  std::string& link = Names().link;
  for (unsigned attempt = 0;; ++attempt) {
    TemporaryName(link, backup.native(), "link", attempt);
    if (::link(target.c_str(), link.c_str()) == 0) break;
    if (errno == ENOENT) return 0;  // nothing to back up yet
    if (errno != EEXIST) return errno;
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
  FileDescriptor file = CreateTemporary(target);
  const std::string& temporary = Names().temporary;
  int error = 0;
  if (!WriteAll(file.get(), bytes) || FsyncRetrying(file.get()) != 0) error = errno;
  if (file.Close() != 0 && error == 0) error = errno;
  if (error == 0 && backup) error = BackUp(target, *backup);
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    Fail("replace", target, error);
  }
  FlushFolder(target);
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

int RemoveStaleTemporaries(const std::filesystem::path& target) {
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  const std::string stem = target.filename().string();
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

std::filesystem::path SetAsideDamaged(const std::filesystem::path& file) {
  std::error_code error;
  std::filesystem::path aside = file;
  const std::string asideName = file.filename().string() + ".damaged-" + CompactStamp(LocalClock::Now());
  aside.replace_filename(asideName);
  for (int attempt = 2; std::filesystem::exists(aside, error); ++attempt)
    aside.replace_filename(asideName + "-" + std::to_string(attempt));
  std::filesystem::rename(file, aside, error);
  if (error) Fail("move aside", file, error.value());
  return aside;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  FileDescriptor file{::open(path.c_str(), O_RDONLY | O_CLOEXEC)};
  if (file.get() < 0) Fail("read", path, errno);
  std::string content;
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t count = ::read(file.get(), buffer, sizeof buffer);
    if (count == 0) return content;
    if (count < 0) {
      if (errno == EINTR) continue;
      Fail("read", path, errno);
    }
    content.append(buffer, static_cast<std::size_t>(count));
  }
}

}  // namespace omnibus
