#pragma once
// Collects the platform log's lines while it lives, then hands the log back to stderr.

#include "platform/log/Log.h"

#include <string>
#include <vector>

namespace omnibus::test {

struct LogCapture {
  struct Line {
    LogLevel level;
    std::string message;
  };
  std::vector<Line> lines;

  LogCapture() {
    Log::SetSink([this](LogLevel level, std::string_view message) {
      lines.push_back({level, std::string(message)});
    });
  }
  ~LogCapture() { Log::SetSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
};

}  // namespace omnibus::test
