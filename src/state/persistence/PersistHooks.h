#pragma once
// What the persistence singleton asks of the screens and of the reminder service. The main
// screen and the notification entry point register themselves; until they do, PersistData
// does the simplest sound thing itself (see PersistData.h).

#include <string>

namespace omnibus {

/// The welcome-back panel: shown with the offline earnings, which it pays when the player
/// collects them (with level progress off).
class WelcomeBackPanel {
 public:
  /// [Limit: idleAmount > 0] Money.
  virtual void WelcomeBack(double idleAmount) = 0;

 protected:
  ~WelcomeBackPanel() = default;
};

/// One reminder's id and its words in both languages.
struct ReminderText {
  const char* id;
  const char* titleEn;
  const char* bodyEn;
  const char* titleZh;
  const char* bodyZh;
};

/// The entry point for local reminders.
class ReminderRequests {
 public:
  /// A reminder `id` with this title and body, to appear after the given delay.
  virtual void ScheduleNotification(int hours, int minutes, int seconds, const std::string& title,
                                    const std::string& body, const std::string& id) = 0;

 protected:
  ~ReminderRequests() = default;
};

}  // namespace omnibus
