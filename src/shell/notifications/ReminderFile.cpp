#include "shell/notifications/ReminderFile.h"

#include "platform/clock/LocalZone.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace omnibus {
namespace {

constexpr int kFileVersion = 1;

}  // namespace

std::string RoundTripText(DateTime local, int offsetSeconds) {
  if (local.Kind == DateTimeKind::Utc) return local.ToIso() + "Z";
  const int minutes = std::min(std::abs(offsetSeconds), 18 * 3600) / 60;
  char zone[16];
  std::snprintf(zone, sizeof zone, "%c%02d:%02d", offsetSeconds < 0 ? '-' : '+', minutes / 60, minutes % 60);
  return local.ToIso() + zone;
}

std::string ReminderFileText(std::optional<DateTime> leftAt, std::vector<ReminderEntry> reminders) {
  nlohmann::ordered_json file;
  file["version"] = kFileVersion;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  if (leftAt) {
    const int offset = LocalZone::OffsetSecondsAt(*leftAt);
    file["leftAt"] = RoundTripText(*leftAt, offset);
    file["leftAtUnix"] = LocalZone::UnixSeconds(*leftAt, offset);
    std::sort(reminders.begin(), reminders.end(),
              [](const ReminderEntry& a, const ReminderEntry& b) { return a.id < b.id; });
    for (const ReminderEntry& reminder : reminders) {
      const int offset = LocalZone::OffsetSecondsAt(reminder.due);
      list.push_back({{"id", reminder.id},
                      {"due", RoundTripText(reminder.due, offset)},
                      {"dueUnix", LocalZone::UnixSeconds(reminder.due, offset)},
                      {"title", reminder.title},
                      {"body", reminder.body}});
    }
  }
  file["reminders"] = std::move(list);
  // A title or body that is not valid UTF-8 is written with stand-ins rather than refused.
  return file.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace omnibus
