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
  if (sink.fd < 0) return;
  // One write per line on a file opened for appending: lines never interleave.
  std::size_t written = 0;
  while (written < text.size()) {
    const ssize_t n = ::write(sink.fd, text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      Log::Warning("analytics: cannot write to " + sink.path.string() + " (" + std::strerror(errno) +
                   "); later events are not kept");
      CloseLocked(sink);
      return;
    }
    written += static_cast<std::size_t>(n);
  }
}

}  // namespace

void Analytics::Open(const std::filesystem::path& folder) {
  Sink& sink = TheSink();
  std::lock_guard lock(sink.mutex);
  CloseLocked(sink);
  const std::filesystem::path path = folder / kFileName;
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
  struct stat info {};
  if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const std::string why = fd < 0 ? std::strerror(errno) : "it is not a regular file";
    if (fd >= 0) ::close(fd);
    Log::Warning("analytics: cannot keep events in " + path.string() + " (" + why + ")");
    return;
  }
  sink.fd = fd;
  sink.path = path;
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
