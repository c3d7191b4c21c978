/*
 * Collects the reminders of one departure in memory and rewrites the whole reminder file as they
 * change. Focus loss, quit and ScheduleNotification all go through BeginLeaving, so whichever
 * comes first in a frame clears the old list and fixes the moment from which delays count. Awake
 * and a regained focus write a file without reminders.
 */
#include "shell/notifications/NotificationHandler.h"

#include "platform/clock/LocalClock.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Time.h"
#include "state/persistence/PersistData.h"

#include <algorithm>
#include <cstdint>
#include <exception>

namespace omnibus {
namespace {

/// `now` plus `seconds`, within the calendar.
DateTime Later(DateTime now, std::int64_t seconds) {
  // Comparing against the whole seconds left keeps the product below from overflowing: it is
  // computed only for a delay that fits. Callers pass no negative delay.
  const std::int64_t room = (DateTime::kMaxTicks - now.Ticks) / DateTime::kTicksPerSecond;
  return {seconds >= room ? DateTime::kMaxTicks : now.Ticks + seconds * DateTime::kTicksPerSecond, now.Kind};
}

}  // namespace

void NotificationHandler::Awake() {
  if (instance != nullptr && instance != this && !instance->IsDestroyed()) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  DontDestroyOnLoad(gameObject());
  PersistData::reminders = this;
  // The game starts: whatever the last leaving asked for is void now.
  WriteFile();
}

void NotificationHandler::OnDestroy() {
  // A duplicate that Awake destroyed comes through here too and must leave the live object's
  // registration alone.
  if (instance != this) return;
  instance = nullptr;
  if (PersistData::reminders == this) PersistData::reminders = nullptr;
}

void NotificationHandler::OnApplicationFocus(bool hasFocus) {
  if (instance != this) return;
  if (!hasFocus) {
    if (BeginLeaving()) WriteFile();
    return;
  }
  if (!leftAt_) return;
  leftAt_.reset();
  pending_.clear();
  // Forgetting the frame lets another focus loss within this same frame count as a new leaving.
  leavingFrame_ = -1;
  WriteFile();
}

void NotificationHandler::OnApplicationQuit() {
  if (instance == this && BeginLeaving()) WriteFile();
}

void NotificationHandler::AskPermission() { StartCoroutine(AskForPermission()); }

Routine NotificationHandler::AskForPermission() { co_await NextFrame{}; }

void NotificationHandler::ScheduleNotification(int hours, int minutes, int seconds, const std::string& title,
                                               const std::string& body, const std::string& id) {
  // The result is ignored because the file is written below in either case. After the call leftAt_
  // holds a value, which the dereference below relies on.
  BeginLeaving();
  // Widened before multiplying, since a large hour count times 3600 does not fit an int. For
  // example 1 h, 30 min and -60 s give 3600 + 1800 - 60 = 5340.
  const std::int64_t delay = std::max<std::int64_t>(
      0, std::int64_t{hours} * 3600 + std::int64_t{minutes} * 60 + std::int64_t{seconds});
  ReminderEntry reminder{id, Later(*leftAt_, delay), title, body};
  const auto same = std::find_if(pending_.begin(), pending_.end(),
                                 [&id](const ReminderEntry& asked) { return asked.id == id; });
  if (same != pending_.end()) {
    *same = reminder;
  } else {
    pending_.push_back(reminder);
  }
  // The same line as when no handler takes the reminders, so the log reads alike either way.
  Log::Info("reminder " + id + " in " + std::to_string(hours) + "h " + std::to_string(minutes) + "m " +
            std::to_string(seconds) + "s: " + title + " / " + body);
  WriteFile();
}

bool NotificationHandler::BeginLeaving() {
  if (leavingFrame_ == Time::frameCount()) return false;
  leavingFrame_ = Time::frameCount();
  leftAt_ = LocalClock::Now();
  pending_.clear();
  return true;
}

void NotificationHandler::WriteFile() {
  try {
    WriteFileAtomically(DataFolder::Path() / kReminderFileName, ReminderFileText(leftAt_, pending_));
  } catch (const std::exception& failure) {
    Log::Warning(std::string("reminders not written: ") + failure.what());
  }
}

}  // namespace omnibus
