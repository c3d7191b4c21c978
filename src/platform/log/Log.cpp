/*
 * Filters each message by level and passes it to the installed sink, or to stderr when there is
 * none. The level and the sink share one mutex, held only while they are read or replaced, never
 * while a line is written.
 */
#include "platform/log/Log.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace omnibus {
namespace {

struct LogState {
  std::mutex mutex;
  Log::Sink sink;
  LogLevel minimumLevel = LogLevel::Info;
};

LogState& State() {
  // Built on first use, so code that logs during static initialisation finds it ready.
  static LogState state;
  return state;
}

void Write(LogLevel level, std::string_view message) {
  Log::Sink sink;
  {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (level < state.minimumLevel) return;
    // The copy lets the sink run after the lock is released. A thread that has already copied a
    // sink may therefore still call it after SetSink has replaced it.
    sink = state.sink;
  }
  if (sink) {
    sink(level, message);
    return;
  }
  Log::ToStandardError(level, message);
}

}  // namespace

void Log::Debug(std::string_view message) { Write(LogLevel::Debug, message); }
void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }
void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }
void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

const char* Log::Tag(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Info: return "[info] ";
    case LogLevel::Warning: return "[warning] ";
    case LogLevel::Error: return "[error] ";
  }
  // Reached only for a value outside the enumerators.
  return "[?] ";
}

void Log::ToStandardError(LogLevel level, std::string_view message) {
  // One write per line keeps lines from different threads from interleaving.
  std::string line = Tag(level);
  line.append(message);
  line.push_back('\n');
  std::fwrite(line.data(), 1, line.size(), stderr);
}

void Log::SetSink(Sink sink) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.sink = std::move(sink);
}

void Log::SetMinimumLevel(LogLevel level) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.minimumLevel = level;
}

}  // namespace omnibus
