#pragma once
// reminders.json in the data folder: the reminders the game asked for when the player last left
// it, for a desktop facility (a user service, a scheduler) to deliver when they fall due. The
// game itself never reads the file back.
//
//   {
//     "version": 1,
//     "leftAt": "2026-12-25T12:00:00.0000000+01:00",  // when the player left: local, with its offset
//     "leftAtUnix": 1798196400,                         // the same instant, Unix seconds (UTC)
//     "reminders": [                                    // by id
//       {"id": "ntf_01", "due": "2026-12-25T16:00:00.0000000+01:00", "dueUnix": 1798210800,
//        "title": "Come Back!", "body": "Your offline earnings has reached to maximum, collect now"}
//     ]
//   }
//
// While the player is back in the game the file says so: {"version": 1, "reminders": []}, with no
// "leftAt", and nothing is to be delivered.

#include "platform/clock/DateTime.h"

#include <optional>
#include <string>
#include <vector>

namespace omnibus {

struct ReminderEntry {
  std::string id;     ///< "ntf_01", ...; one entry per id.
  DateTime due;       ///< LocalClock's time at which it is to appear.
  std::string title;  ///< UTF-8.
  std::string body;   ///< UTF-8.
};

/// The file's name in the data folder.
inline constexpr const char* kReminderFileName = "reminders.json";

/// The whole file: the reminders of a leaving at `leftAt` (sorted by id), or, without `leftAt`,
/// the file of a player who is back (no reminders). The moments are LocalClock's local times,
/// written with the machine zone's offset at each (LocalClock::ToRoundTrip).
std::string ReminderFileText(std::optional<DateTime> leftAt, std::vector<ReminderEntry> reminders);

}  // namespace omnibus
