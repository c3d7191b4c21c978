#pragma once
// The platform log: every diagnostic line of the game and its tools goes through here, so a
// tool can hide the chatter and a test can read exactly what was reported.

#include <functional>
#include <string_view>

namespace omnibus {

enum class LogLevel { Debug, Info, Warning, Error };

/// Static log shared by the whole process. Safe to call from any thread.
struct Log {
  /// Chatter only a developer chasing a fault wants (what libraries under us report); below the
  /// default minimum level, so dropped unless asked for.
  static void Debug(std::string_view message);
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);

  /// Receives each line that passes the minimum level; `message` is only valid during the call.
  /// A sink may log again itself (it is not called under the log's lock).
  using Sink = std::function<void(LogLevel, std::string_view)>;

  /// Where lines go. By default (and after SetSink with an empty sink) each line is written to
  /// stderr as "[debug] message", "[info] message", "[warning] message" or "[error] message".
  static void SetSink(Sink sink);

  /// Lines below `level` are dropped before they reach the sink. [Default: LogLevel::Info]
  static void SetMinimumLevel(LogLevel level);

  /// The line's tag: "[debug] ", "[info] ", "[warning] " or "[error] ".
  static const char* Tag(LogLevel level);
  /// What the default sink does: the tagged line on stderr, in one write.
  static void ToStandardError(LogLevel level, std::string_view message);
};

}  // namespace omnibus
