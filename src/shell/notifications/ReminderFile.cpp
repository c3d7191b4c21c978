/*
 * Builds the text of the reminder file in memory and leaves the writing to the caller. Each moment
 * appears twice, as a local round-trip string and as Unix seconds. An empty `leftAt` yields just
 * the version and an empty list, whatever reminders are passed in.
 */
#include "shell/notifications/ReminderFile.h"

#include "platform/clock/LocalClock.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>

namespace omnibus {
namespace {

constexpr int kFileVersion = 1;

/// Whole seconds from 1970-01-01T00:00:00 UTC to the local moment `local`, rounded down.
std::int64_t UnixSeconds(DateTime local) {
  const std::int64_t utcTicks =
      local.Ticks - std::int64_t{LocalClock::UtcOffsetMinutesAt(local)} * 60 * DateTime::kTicksPerSecond;
  const std::int64_t sinceEpoch = utcTicks - DateTime::kUnixEpochTicks;
  // Division truncates toward zero, so a negative remainder takes one more off: half a second
  // before the epoch gives 0 - 1 = -1.
  return sinceEpoch / DateTime::kTicksPerSecond - (sinceEpoch % DateTime::kTicksPerSecond < 0 ? 1 : 0);
}

}  // namespace

std::string ReminderFileText(std::optional<DateTime> leftAt, std::vector<ReminderEntry> reminders) {
  // The ordered variant keeps keys as inserted, so the file reads in the order of the statements
  // below.
  nlohmann::ordered_json file;
  file["version"] = kFileVersion;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  if (leftAt) {
    file["leftAt"] = LocalClock::ToRoundTrip(*leftAt);
    file["leftAtUnix"] = UnixSeconds(*leftAt);
    std::sort(reminders.begin(), reminders.end(),
              [](const ReminderEntry& a, const ReminderEntry& b) { return a.id < b.id; });
    for (const ReminderEntry& reminder : reminders) {
      list.push_back({{"id", reminder.id},
                      {"due", LocalClock::ToRoundTrip(reminder.due)},
                      {"dueUnix", UnixSeconds(reminder.due)},
                      {"title", reminder.title},
                      {"body", reminder.body}});
    }
  }
  file["reminders"] = std::move(list);
  // A title or body that is not valid UTF-8 is written with stand-ins rather than refused.
  return file.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace omnibus
