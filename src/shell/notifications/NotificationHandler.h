#pragma once
// The one entry point for the player's local reminders. The desktop has no notification centre
// the game could post to and later withdraw from, so the reminders asked for as the player
// leaves (focus lost or quit) are written to reminders.json in the data folder
// (ReminderFile.h) for a desktop facility to deliver.
//
// The file holds exactly the reminders of the last leaving: every reminder asked for while one
// leaving is handled, whichever of the game's parts asks first, and none of an earlier one. A
// player who is back is not to be reminded: when the game starts and when it gets the focus
// back, the file is replaced by one that lists no reminders.

#include "platform/clock/DateTime.h"
#include "platform/core/Behaviour.h"
#include "platform/routine/Routine.h"
#include "shell/notifications/ReminderFile.h"
#include "state/persistence/PersistHooks.h"

#include <optional>
#include <string>
#include <vector>

namespace omnibus {

/// The first live object becomes `instance`, is kept across scene loads and registers as
/// PersistData::reminders; a later one destroys its object.
class NotificationHandler : public Behaviour, public ReminderRequests {
 public:
  static inline NotificationHandler* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
  /// Focus lost starts a leaving; focus regained ends it and withdraws its reminders.
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationQuit() override;

  /// Starts AskForPermission. The desktop asks no permission to remind, so there is nothing to
  /// show; the routine keeps the place where a platform with a permission dialog would ask.
  void AskPermission();

  /// Adds reminder `id` to those of the leaving under way (replacing one with the same id) and
  /// rewrites the file, so that it is complete whenever the game stops. The delay counts from
  /// now (LocalClock); a negative total is taken as 0, and a due time past the calendar's end
  /// as its last moment. [Limit: each part any int; the total is what counts]
  void ScheduleNotification(int hours, int minutes, int seconds, const std::string& title,
                            const std::string& body, const std::string& id) override;

 private:
  /// Waits one frame and ends.
  Routine AskForPermission();
  /// The first call in a leaving's frame starts it (and returns true): the reminders of an
  /// earlier leaving go.
  bool BeginLeaving();
  /// Replaces the file with the leaving's reminders, or with none when `leftAt_` is empty. A
  /// failure is logged; the game goes on without reminders.
  void WriteFile();

  std::vector<ReminderEntry> pending_;
  std::optional<DateTime> leftAt_;  ///< When the leaving under way began; none while playing.
  /// Time::frameCount() of the leaving under way: everything asked for in that frame belongs to
  /// it, as the parts of the game all answer one focus loss or quit within the same frame.
  long long leavingFrame_ = -1;
};

}  // namespace omnibus
