#pragma once
// The analytics services the game reports to: a design-event service (named events, names may
// carry a colon-separated hierarchy), an event-log service (named events with at most one named
// integer parameter) and an attribution service (events identified by a token it issued). They
// are write-only: each event becomes one JSON object on its own line of analytics.jsonl in the
// data folder,
//   {"service":"design","name":"Levelup_AdClick:City0","time":"2026-12-25T10:00:00.0000000"}
//   {"service":"eventlog","name":"City2StationUpg","parameter":"ToLevel","value":8,"time":...}
//   {"service":"attribution","name":"abc123","time":...}
// with the player's local time (LocalClock). Nothing is ever read back, so a sink that cannot
// write loses the events and the game plays on.

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace omnibus {

/// Static, shared by the process; safe from any thread.
struct Analytics {
  /// The sink file's name inside the data folder.
  static constexpr const char* kFileName = "analytics.jsonl";

  /// Appends every later event to `folder`/kFileName (created when missing). Refuses anything but
  /// a regular file there (a link, a folder, a device), with a warning in the log; the events are
  /// then only logged. Replaces the file opened before. A last line the previous game left
  /// unfinished is ended first, so every later event is a line of its own.
  static void Open(const std::filesystem::path& folder);
  /// Stops writing; later events are only logged. Harmless when nothing is open.
  static void Close();
  /// The file events go to; empty when none is open.
  static std::filesystem::path File();

  static void DesignEvent(std::string_view name);
  static void LogEvent(std::string_view name);
  static void LogEvent(std::string_view name, std::string_view parameter, std::int64_t value);
  /// An empty token is sent as it is: some moments have no token of their own.
  static void AttributionEvent(std::string_view token);
};

/// Keeps the sink open on `folder` for its lifetime: what a game holds while it plays.
class AnalyticsFile {
 public:
  explicit AnalyticsFile(const std::filesystem::path& folder) { Analytics::Open(folder); }
  ~AnalyticsFile() { Analytics::Close(); }
  AnalyticsFile(const AnalyticsFile&) = delete;
  AnalyticsFile& operator=(const AnalyticsFile&) = delete;
};

}  // namespace omnibus
