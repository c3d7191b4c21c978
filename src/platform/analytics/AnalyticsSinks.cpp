#include "platform/analytics/AnalyticsSinks.h"

#include "platform/clock/LocalClock.h"
#include "platform/log/Log.h"

#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>

namespace omnibus {
namespace {

struct Sink {
  std::mutex mutex;
  int fd = -1;
  std::filesystem::path path;
};

Sink& TheSink() {
  static Sink sink;
  return sink;
}

void CloseLocked(Sink& sink) {
  if (sink.fd >= 0) ::close(sink.fd);
  sink.fd = -1;
  sink.path.clear();
}

/// Appends `text` to the open sink, if any. One write per line on a file opened for appending:
/// lines never interleave. A failed write closes the sink.
void WriteLocked(Sink& sink, std::string_view text) {
  if (sink.fd < 0) return;
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(sink.fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const std::string why = n < 0 ? std::strerror(errno) : "nothing was written";
      Log::Warning("analytics: cannot write to " + sink.path.string() + " (" + why + "); later events are not kept");
      CloseLocked(sink);
      return;
    }
    written += static_cast<std::size_t>(n);
  }
}

/// Why `path` cannot be the sink, in a few words: what stands there, when it is not a file.
std::string WhyNot(const std::filesystem::path& path, int openError) {
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) {
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
    if (S_ISDIR(info.st_mode)) return "it is a folder";
    if (S_ISFIFO(info.st_mode)) return "it is a named pipe";
    return "it is not a regular file";
  }
  return openError != 0 ? std::strerror(openError) : "it is not a regular file";
}

void Send(const char* service, std::string_view name, std::optional<std::pair<std::string_view, std::int64_t>> parameter) {
  nlohmann::ordered_json line{{"service", service}, {"name", std::string(name)}};
  if (parameter) {
    line["parameter"] = std::string(parameter->first);
    line["value"] = parameter->second;
  }
  line["time"] = LocalClock::Now().ToIso();
  // Names are the game's own, but a token comes from configuration: never let it break the line.
  const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
  Log::Debug("analytics: " + text.substr(0, text.size() - 1));
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  WriteLocked(sink, text);
}

}  // namespace

void Analytics::Open(const std::filesystem::path& folder) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  CloseLocked(sink);
  const std::filesystem::path path = folder / kFileName;
  // Read and write: the last byte tells whether the previous game finished its last line.
  const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  const int openError = errno;
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    Log::Warning("analytics: cannot keep events in " + path.string() + " (" + WhyNot(path, fd < 0 ? openError : 0) +
                 ")");
    return;
  }
  sink.fd = fd;
  sink.path = path;
  // A line cut short (the game stopped mid-write, the disk filled) is ended here, so it cannot
  // swallow the first event of this game.
  char last = '\n';
  if (info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 && last != '\n') WriteLocked(sink, "\n");
}

void Analytics::Close() {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  CloseLocked(sink);
}

std::filesystem::path Analytics::File() {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  return sink.path;
}

void Analytics::DesignEvent(std::string_view name) { Send("design", name, std::nullopt); }
void Analytics::LogEvent(std::string_view name) { Send("eventlog", name, std::nullopt); }
void Analytics::LogEvent(std::string_view name, std::string_view parameter, std::int64_t value) {
  Send("eventlog", name, std::make_pair(parameter, value));
}
void Analytics::AttributionEvent(std::string_view token) { Send("attribution", token, std::nullopt); }

}  // namespace omnibus
