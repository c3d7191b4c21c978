#pragma once
// The daily-reward calendar's panel (DailyRewardPanel): a cell for each day of the week, the
// claim button while a day can be claimed, and otherwise the time left until the next one. At
// the start of a city it opens itself while a reward waits, once nothing else is in the way: not
// over the introduction of a player's first game, not over another panel or the upgrade sheet.
//
// The countdown and the labels follow the "Language" preference: Chinese for "zh", English
// otherwise.

#include "platform/core/Behaviour.h"
#include "platform/core/Prefab.h"

#include <cstdint>
#include <string>
#include <vector>

namespace omnibus {

class Button;
class DailyRewardUI;
class DailyRewards;
class Text;
class Transform;
class UpgradePanelHandler;

/// Sits on an object that stays active while the panel is closed (beside the dialog panels),
/// so the badge's refresh and the opening at start work with the panel hidden. Every reference
/// but upgradeSheet must be set before it starts; it needs GameUI to close and open the panel.
class DailyRewardsInterface : public Behaviour {
 public:
  DailyRewards* calendar = nullptr;
  /// A day's cell: an object with a DailyRewardUI whose references are all set.
  Prefab cellTemplate;
  Transform* cellParent = nullptr;       ///< The cells go under it, in day order.
  Button* claimButton = nullptr;         ///< Claims, then refreshes.
  std::vector<Button*> closeButtons;     ///< Each closes the panel (GameUI::DialogClose).
  Text* countdownText = nullptr;         ///< The time until the next reward, while none waits.
  /// Optional: the upgrade sheet, which the panel does not open over at start.
  UpgradePanelHandler* upgradeSheet = nullptr;

  /// The cells made at start, day 1 first; each named "DailyRewardUI<day>".
  std::vector<DailyRewardUI*> cells;
  bool isRewardAvailableNow = false;     ///< Some day can be claimed; set by UpdateUI.

  /// The countdown's words for `seconds` left (cut to whole seconds): in English "Come back
  /// in", the time as "2h 5m 9s", "5m 9s" or "9s", and "for your next reward"; in Chinese
  /// hours, minutes and seconds always. Hours are not cut at a day. [Limit: >= 0]
  static std::string CountdownWords(double seconds, bool chinese);

  /// Checks the calendar and redraws every cell, the claim button (shown exactly while a day
  /// can be claimed) and the countdown (shown exactly while none can).
  void UpdateUI();

  /// Builds the cells, binds the buttons and refreshes; the panel is to open itself when the
  /// calendar keeps it open or a day can be claimed.
  void Start() override;
  /// Counts the time left down (refreshing once it is over), and opens the panel at start as
  /// soon as the way is clear.
  void Update() override;

 private:
  /// No panel, no upgrade sheet and no introduction in the way of the panel opening itself.
  bool WayIsClear() const;
  void WriteCountdown(double seconds);

  bool opensItself_ = false;          ///< Waiting for the way to be clear to open at start.
  long long shownSeconds_ = -1;       ///< The whole seconds the countdown shows; -1 for none.
  bool chinese_ = false;
};

}  // namespace omnibus
