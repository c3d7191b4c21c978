#pragma once
// The analytics sink opened on a fresh folder with the clock stopped, and its lines read back:
// what a test of anything that reports events looks at.

#include "platform/TempFolder.h"
#include "platform/analytics/AnalyticsSinks.h"
#include "platform/clock/LocalClock.h"
#include "platform/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace omnibus::test {

/// The moment every line is stamped with while an AnalyticsLines lives.
inline DateTime AnalyticsMoment() { return DateTime::FromCivil(2026, 12, 25, 10, 0, 0, 1234567, DateTimeKind::Local); }

struct AnalyticsLines {
  TempFolder folder;

  AnalyticsLines() {
    LocalClock::SetFixed(AnalyticsMoment());
    Analytics::Open(folder.Path());
  }
  ~AnalyticsLines() {
    Analytics::Close();
    LocalClock::SetFixed(std::nullopt);
  }
  AnalyticsLines(const AnalyticsLines&) = delete;
  AnalyticsLines& operator=(const AnalyticsLines&) = delete;

  /// The file as written; empty when there is none.
  std::string Text() const {
    std::error_code missing;
    if (!std::filesystem::exists(folder / Analytics::kFileName, missing)) return {};
    return ReadWholeFile(folder / Analytics::kFileName, 1 << 20);
  }
  /// Each line of the file as it stands, without its newline.
  std::vector<std::string> Raw() const {
    std::vector<std::string> lines;
    std::istringstream in(Text());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  /// Each line parsed (throws on a line that is not JSON).
  std::vector<nlohmann::json> Parsed() const {
    std::vector<nlohmann::json> lines;
    for (const std::string& line : Raw()) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }
  /// "service name" or "service name parameter=value" per line: the events without their time.
  std::vector<std::string> Events() const {
    std::vector<std::string> events;
    for (const nlohmann::json& line : Parsed()) {
      std::string event = line.at("service").get<std::string>() + " " + line.at("name").get<std::string>();
      if (line.contains("parameter")) {
        event += " " + line.at("parameter").get<std::string>() + "=" + std::to_string(line.at("value").get<long long>());
      }
      events.push_back(event);
    }
    return events;
  }
};

}  // namespace omnibus::test
