/*
 * Builds one cell for each calendar day at start, then keeps the cells, the claim button and the
 * countdown in step with the calendar. UpdateUI asks the calendar to check itself and derives
 * isRewardAvailableNow from the result; Start, the claim button, Update and GameUI's timed check
 * all go through it. Update uses that flag to decide whether a countdown has to run, and
 * separately polls until the panel may open itself once.
 */
#include "shell/dailyrewards/DailyRewardsInterface.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "progression/tutorial/TutorialHandler.h"
#include "shell/dailyrewards/DailyRewardUI.h"
#include "shell/dailyrewards/DailyRewards.h"
#include "shell/main/GameUI.h"
#include "shell/main/UpgradePanelHandler.h"
#include "state/persistence/PersistData.h"

#include <stdexcept>

namespace omnibus {

// The fraction is cut, not rounded, and a negative time reads as zero: 59.9 gives "59s", 3600
// gives "1h 0m 0s" and 90061 gives "25h 1m 1s".
std::string DailyRewardsInterface::CountdownWords(double seconds, bool chinese) {
  const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
  const std::string hours = std::to_string(whole / 3600);
  const std::string minutes = std::to_string(whole % 3600 / 60);
  const std::string rest = std::to_string(whole % 60);
  if (chinese) return hours + "小时" + minutes + "分钟" + rest + "秒后再来领取你的奖励";
  const std::string time = whole >= 3600 ? hours + "h " + minutes + "m " + rest + "s"
                           : whole >= 60 ? minutes + "m " + rest + "s"
                                         : rest + "s";
  return "Come back in\n<b><size=48>" + time + "</size></b>\nfor your next reward";
}

void DailyRewardsInterface::Start() {
  if (calendar == nullptr || cellParent == nullptr || claimButton == nullptr || countdownText == nullptr) {
    throw std::logic_error("DailyRewardsInterface on \"" + gameObject().name +
                           "\" needs its calendar, cellParent, claimButton and countdownText set");
  }
  // Read once and kept for every later countdown, so LocalizationManager must have written the
  // preference before this runs.
  chinese_ = PlayerPrefs::GetString("Language") == "zh";
  countdownText->font = chinese_ ? FontFace::Chinese : FontFace::Latin;
  for (std::size_t i = 0; i < calendar->rewards.size(); ++i) {
    const auto day = static_cast<std::int32_t>(i + 1);
    GameObject& object = Instantiate(cellTemplate, cellParent);
    object.name = "DailyRewardUI" + std::to_string(day);
    auto* cell = object.GetComponent<DailyRewardUI>();
    if (cell == nullptr) throw std::logic_error("DailyRewardsInterface: the cell template has no DailyRewardUI");
    cell->Initialize(day, calendar->rewards[i]);
    cells.push_back(cell);
  }
  // ClaimPrize changes the calendar only; the redraw after it moves the cell to its new state and
  // swaps the button for the countdown.
  claimButton->onClick.AddListener([this] {
    calendar->ClaimPrize();
    UpdateUI();
  });
  for (Button* close : closeButtons) {
    close->onClick.AddListener([] {
      if (GameUI::instance != nullptr) GameUI::instance->DialogClose();
    });
  }
  // Has to come before the next line, which reads the flag it sets.
  UpdateUI();
  opensItself_ = calendar->keepOpen || isRewardAvailableNow;
}

void DailyRewardsInterface::UpdateUI() {
  calendar->CheckRewards();
  isRewardAvailableNow = false;
  for (DailyRewardUI* cell : cells) {
    // The available day is tested first because it also lies above lastReward. With lastReward 2
    // and availableReward 3, days 1 and 2 are claimed, 3 is available and 4 onwards are not yet.
    // An availableReward of 0 matches no cell, as days start at 1.
    if (cell->day == calendar->availableReward) {
      cell->state = DailyRewardUI::DailyRewardState::UNCLAIMED_AVAILABLE;
      isRewardAvailableNow = true;
    } else if (cell->day > calendar->lastReward) {
      cell->state = DailyRewardUI::DailyRewardState::UNCLAIMED_UNAVAILABLE;
    } else {
      cell->state = DailyRewardUI::DailyRewardState::CLAIMED;
    }
    cell->Refresh();
  }
  claimButton->gameObject().SetActive(isRewardAvailableNow);
  countdownText->gameObject().SetActive(!isRewardAvailableNow);
  // No whole second count equals -1, so the next WriteCountdown is sure to write its text.
  shownSeconds_ = -1;
  if (isRewardAvailableNow) {
    countdownText->text.clear();
  } else {
    WriteCountdown(calendar->GetTimeDifference());
  }
}

void DailyRewardsInterface::WriteCountdown(double seconds) {
  const long long whole = seconds > 0 ? static_cast<long long>(seconds) : 0;
  // The words change once a second; the label is left alone in between.
  if (whole == shownSeconds_) return;
  shownSeconds_ = whole;
  countdownText->text = CountdownWords(seconds, chinese_);
}

void DailyRewardsInterface::Update() {
  if (!isRewardAvailableNow) {
    const double left = calendar->GetTimeDifference();
    // The wait is over: a full refresh lets the calendar offer the next day.
    if (left <= 0) {
      UpdateUI();
    } else {
      WriteCountdown(left);
    }
  }
  if (!opensItself_) return;
  GameUI* ui = GameUI::instance;
  if (ui != nullptr && ui->CurrentState == GameUI::State::DailyRewardPanel) {
    opensItself_ = false;  // the player opened it first
  } else if (WayIsClear()) {
    opensItself_ = false;
    // Time may have passed since Start, so the calendar is checked again before the flag decides.
    // ui is not null here, because WayIsClear returns true only with a live GameUI.
    UpdateUI();
    if (calendar->keepOpen || isRewardAvailableNow) ui->OpenDialogPanel(GameUI::State::DailyRewardPanel);
  }
}

bool DailyRewardsInterface::WayIsClear() const {
  const GameUI* ui = GameUI::instance;
  if (ui == nullptr || ui->IsDestroyed() || ui->CurrentState != GameUI::State::Main) return false;
  if (ui->AdRewardPanel != nullptr && ui->AdRewardPanel->activeSelf()) return false;
  if (upgradeSheet != nullptr && upgradeSheet->IsOpen()) return false;
  // A first game's introduction talks the new player through the town; the calendar waits for
  // its last word.
  if (PersistData::instance == nullptr || !PersistData::LiveGameData().Player.IsTutorialCompleted) return false;
  const TutorialHandler* tutorial = TutorialHandler::instance;
  // A scene without a tutorial, or one whose cutscene is unset, counts as clear.
  return tutorial == nullptr || tutorial->IsDestroyed() || tutorial->Cutscene == nullptr ||
         !tutorial->Cutscene->activeSelf();
}

}  // namespace omnibus
