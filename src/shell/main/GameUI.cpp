/*
 * Runs the city's main screen: it draws the balance, gems, income, queue and boost timers, and
 * switches between the dialog panels. Awake claims the single instance and registers the hooks
 * through which other systems reach it; OnEnable, Start and OnDestroy do nothing on an object that
 * does not hold that instance. Update eases the shown balance before redrawing the labels and
 * boosts. A dialog opens by setting CurrentState and then calling ShowDialog, which finds the
 * panel by the state's name. Offline and level-up rewards are displayed by one method and paid by
 * another.
 */
#include "shell/main/GameUI.h"

#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "progression/levels/PlayerLevelHandler.h"
#include "progression/statistics/PlayStatistics.h"
#include "rewards/ads/AdHandler.h"
#include "rewards/buttons/RewardButton.h"
#include "shell/dailyrewards/DailyRewardsInterface.h"
#include "shell/dailyrewards/DailyRewards.h"
#include "shell/sound/UI_SoundManager.h"
#include "shell/sound/VibrationManager.h"
#include "simulation/LiveCity.h"
#include "simulation/queue/QueueManager.h"
#include "state/money/MoneyFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace omnibus {
namespace {

// Indexed by the value of State, so the order must match the enum. ShowDialog compares these texts
// with the panel objects' names, so renaming either side alone keeps that panel from opening.
constexpr std::array<std::string_view, GameUI::kStateCount> kStateNames = {
    "Main",         "WelcomeBackPanel",   "SettingsPanel",      "ProfitBoostPanel", "FreeRewardPanel",
    "BuildGasTank1Panel", "BuildGasTank2Panel", "BuildBankPanel", "MapPanel",       "AirdropPanel",
    "LevelUpPanel", "DailyRewardPanel",   "QuestsPanel",        "TimeTravelPanel",
};

/// At least two digits, the sign in front: -5 reads "-05".
std::string TwoDigits(long long value) {
  std::string digits = std::to_string(std::llabs(value));
  if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
  return value < 0 ? "-" + digits : digits;
}

/// The whole number's decimal digits, as std::to_string writes them, appended to `text`.
void AppendNumber(long long value, std::string& text) {
  // A 64-bit number needs at most 20 characters with its sign, so to_chars cannot run out of room.
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, written.ptr);
}

}  // namespace

std::string_view GameUI::StateName(State state) {
  const auto index = static_cast<std::int32_t>(state);
  // The range is checked while the index is still signed, so a negative value is caught too. The
  // empty result matches no named panel.
  if (index < 0 || index >= kStateCount) return {};
  return kStateNames[static_cast<std::size_t>(index)];
}

void GameUI::Awake() {
  // The screen of a scene being replaced is already on its way out and gives way to the new one.
  if (instance != nullptr && instance != this && !instance->IsDestroyed()) {
    // Returning before the registrations below leaves every hook with the screen that already
    // holds the instance.
    Destroy(gameObject());
    return;
  }
  instance = this;
  PersistData::welcomeBackPanel = this;
  ProgressionHooks::levelUpPanel = this;
  dangerZoneHook_.ui = this;
  SimulationHooks::dangerZonePopUp = &dangerZoneHook_;
}

void GameUI::OnDestroy() {
  // A duplicate, or a screen already replaced, must not clear what the live screen has registered.
  if (instance != this) return;
  instance = nullptr;
  // The boost is this screen's: the next city's screen starts without one, at the normal pace.
  if (isSpeedBoostActive && Time::timeScale() == kSpeedBoostTimeScale) Time::SetTimeScale(1);
  // Each hook is cleared only while it still points here, so another owner's registration
  // survives.
  if (PersistData::welcomeBackPanel == this) PersistData::welcomeBackPanel = nullptr;
  if (ProgressionHooks::levelUpPanel == this) ProgressionHooks::levelUpPanel = nullptr;
  if (SimulationHooks::dangerZonePopUp == &dangerZoneHook_) SimulationHooks::dangerZonePopUp = nullptr;
}

void GameUI::OnEnable() {
  // A duplicate waiting for its destruction must not redraw anything.
  if (instance != this) return;
  balanceChanged_ = Subscription(GameHandler::OnUpdateBalance, [this] { UpdateUI(); });
  dataLoaded_ = Subscription(PersistData::OnloadDataComplete, [this] { UpdateUI(); });
  queueChanged_ = Subscription(QueueManager::OnUpdateQueue, [this] { UpdateQueueUI(); });
}

void GameUI::Start() {
  if (instance != this) return;
  InvokeRepeating("CheckDailyRewards", [this] { CheckDailyRewards(); }, kDailyRewardsFirstCheckSeconds,
                  kDailyRewardsCheckSeconds);
}

// Looks for the panel on the calendar's own object. Its UpdateUI has to run before the badge is
// set, because it refreshes isRewardAvailableNow.
void GameUI::CheckDailyRewards() {
  if (DailyRewardsInstance == nullptr) return;
  auto* panel = DailyRewardsInstance->gameObject().GetComponent<DailyRewardsInterface>();
  if (panel == nullptr) return;
  panel->UpdateUI();
  if (DailyRewardsNotificationBadge != nullptr) DailyRewardsNotificationBadge->SetActive(panel->isRewardAvailableNow);
}

void GameUI::OnDisable() {
  balanceChanged_.Reset();
  dataLoaded_.Reset();
  queueChanged_.Reset();
}

void GameUI::Update() {
  const double balance = LiveEconomy().CurrentBalance;
  if (CurrentBalanceVal < balance) {
    // The share of the gap closed per frame grows while the label lags behind. With frames of 0.02
    // s and a gap of 100, the first frame adds 1% (1.00) and the second 2% of the remaining 99
    // (1.98). A balance that falls is shown at once by the other branch, which also resets the
    // share.
    CurrentBalanceProgress += Time::deltaTime() * 0.5f;
    CurrentBalanceVal += (balance - CurrentBalanceVal) * CurrentBalanceProgress;
  } else {
    CurrentBalanceVal = balance;
    CurrentBalanceProgress = 0;
  }
  UpdateUI();
  UpdateSpeedBoost();
  UpdateProfitBoostBadge();
}

// Setting isSpeedBoostActive is enough to start a boost: the first unpaused frame finds the time
// scale not yet at the boost's pace, swaps the button for the timer and raises the scale.
void GameUI::UpdateSpeedBoost() {
  if (isSpeedBoostActive) {
    const float scale = Time::timeScale();
    // A paused game stays paused; the boost's real seconds run on meanwhile.
    if (scale != 0 && scale != kSpeedBoostTimeScale) {
      SpeedBoostInfo->SetActive(true);
      SpeedBoostButton->SetActive(false);
      Time::SetTimeScale(kSpeedBoostTimeScale);
    }
    if (speedBoostTimer >= kSpeedBoostSeconds) {
      // Cleared here so that the next boost begins with its full time.
      speedBoostTimer = 0;
      isSpeedBoostActive = false;
      Time::SetTimeScale(1);
      SpeedBoostInfo->SetActive(false);
      SpeedBoostButton->SetActive(true);
    } else {
      // Counted in unscaled time, because the boost changes the pace of game time itself.
      speedBoostTimer += Time::unscaledDeltaTime();
    }
    SpeedBoostRemainingText->text = FormatTime(kSpeedBoostSeconds - speedBoostTimer);
  } else if (SpeedBoostInfo->activeSelf()) {
    // Reached when the flag was cleared elsewhere than in the expiry above: the button still has
    // to come back.
    SpeedBoostInfo->SetActive(false);
    SpeedBoostButton->SetActive(true);
  }
}

void GameUI::UpdateProfitBoostBadge() {
  const float left = PersistData::LiveGameData().Boosts.ProfitBoostDuration;
  if (left > 0) {
    if (!ProfitBoostTimerObj->activeSelf()) ProfitBoostTimerObj->SetActive(true);
    ProfitBoostMainTimer->text = FormatTime(left);
  } else if (ProfitBoostTimerObj->activeSelf()) {
    ProfitBoostTimerObj->SetActive(false);
  }
}

void GameUI::UpdateUI() {
  const GameHandler& economy = LiveEconomy();
  // Written over the labels' own text, every frame: their storage is kept, nothing allocated.
  std::string& balance = CurrentBalanceText->text;
  balance.clear();
  MoneyFormat::AppendDefault(CurrentBalanceVal, balance);
  Invoke("UpdateProfitPerSec", [this] { UpdateProfitPerSec(); }, 0.1f);
  std::string& gems = CurrentGemBalanceText->text;
  // assign drops the last frame's text, so the tag and number do not pile up.
  gems.assign("<sprite=1>");
  AppendNumber(economy.CurrentGemBalance, gems);

  const NewGameDataModel& data = PersistData::LiveGameData();
  const std::size_t next = static_cast<std::size_t>(data.ActiveCityIndex) + 1;
  // The last city has no successor to afford, so the badge is then left as it is.
  if (next < data.Cities.size()) MapNotification->SetActive(economy.CurrentBalance >= data.Cities[next].UnlockCost);
  // A cooldown never stored reads as 0 and counts as ready.
  TimeTravelNotificationBadge->SetActive(PlayerPrefs::GetFloat("TimeTravelCooldown", 0) <= 0);
}

// Income is kept per second and shown per minute: 2.5 a second becomes 150.
void GameUI::UpdateProfitPerSec() {
  std::string& text = ProfitPerSecondText->text;
  text.assign("+");
  MoneyFormat::AppendDefaultWithoutIcon(LiveEconomy().ProfitPerSecond() * 60, text);
  text.append(PlayerPrefs::GetString("Language") == "zh" ? "/分钟" : "/min");
}

void GameUI::UpdateQueueUI() {
  // Without a queue manager the label reads zero waiting against the station's capacity.
  const std::size_t inStation = QueueManager::instance != nullptr ? QueueManager::instance->pedsInStationList.size() : 0;
  std::string& text = CurrentStationQueueInfo->text;
  text.clear();
  AppendNumber(static_cast<long long>(inStation), text);
  text += '/';
  AppendNumber(LiveCity().Station.StationCapacityCurrentVal(), text);
}

void GameUI::OpenDialogPanel(State state) {
  CurrentState = state;
  // The quest hook is told before ShowDialog, so whatever it updates is in place when the panel
  // appears.
  if (state == State::QuestsPanel && SimulationHooks::quests != nullptr) SimulationHooks::quests->OnQuestRelatedEvent();
  ShowDialog();
}

// Closing is just showing the state Main: ShowDialog hides every panel and finds none to show,
// unless one is named "Main".
void GameUI::DialogClose() {
  CurrentState = State::Main;
  ShowDialog();
}

void GameUI::SettingsButtonClicked() {
  CurrentState = State::SettingsPanel;
  ShowDialog();
}

// Acts on CurrentState, which the caller must set first.
void GameUI::ShowDialog() {
  if (CurrentState != State::WelcomeBackPanel && VibrationManager::instance != nullptr) {
    VibrationManager::instance->TriggerSelection();
  }
  if (UI_SoundManager::instance != nullptr) {
    UI_SoundManager::instance->PlaySound(CurrentState == State::Main ? UISound::DialogClose : UISound::DialogPopUp);
  }
  // The amount is drawn anew at each opening: an income of 10 a second gives between 3600 and
  // 5400. It must be set before the panel becomes active below.
  if (CurrentState == State::AirdropPanel) {
    // Six to nine minutes of income, the same whether it is free or paid for with a video.
    const double amount = LiveEconomy().ProfitPerSecond() * 60 * double(Random::Range(6.0f, 9.0f));
    if (AirdropRewardButton != nullptr) AirdropRewardButton->SetAmount(amount);
    if (AirdropFreeButton != nullptr) AirdropFreeButton->SetAmount(amount);
  }
  Transform& panels = DialogPanels->transform();
  // Everything is hidden before the match is shown, so two panels are never left open together,
  // whichever one was open before.
  for (std::size_t i = 0; i < panels.childCount(); ++i) panels.GetChild(i).gameObject().SetActive(false);
  const std::string_view name = StateName(CurrentState);
  for (std::size_t i = 0; i < panels.childCount(); ++i) {
    GameObject& panel = panels.GetChild(i).gameObject();
    if (panel.name == name) panel.SetActive(true);
  }
  // Raised last, so listeners find the panels already switched.
  OnShowDialog.Raise();
}

void GameUI::WelcomeBack(double idleAmount) {
  // Kept for PayOfflineEarnings, which pays this plain amount; the text only displays it. In a
  // language other than the two below, the label keeps its earlier text.
  offlineReward = idleAmount;
  const std::string language = PlayerPrefs::GetString("Language");
  if (language == "en") {
    IdleRewardsInfoText->text = "You got\n<size=72>" + MoneyFormat::Default(idleAmount) + "</size>\noffline earnings!";
  } else if (language == "zh") {
    IdleRewardsInfoText->text = "恭喜获得\n<size=72>" + MoneyFormat::Default(idleAmount) + "</size>\n离线收益";
  }
  // A video that cannot be shown still pays a third of this, the plain amount.
  IdleX3Reward->SetAmount(idleAmount * 3);
  CurrentState = State::WelcomeBackPanel;
  ShowDialog();
}

// Needs WelcomeBack to have set the amount, and should run once per welcome, since offlineReward
// is not cleared by paying.
void GameUI::PayOfflineEarnings() {
  LiveEconomy().AddToBalance(offlineReward, false);
  PlayStatistics::OfflineEarningsCollected(offlineReward);
  if (ProgressionHooks::coinSpawner != nullptr) ProgressionHooks::coinSpawner->SpawnCoins(CoinType::Coin, kRewardCoins);
}

void GameUI::ShowLevelUpPanel() {
  const double reward = LevelHandler().CalculateReward();
  const std::string language = PlayerPrefs::GetString("Language");
  if (language == "en") {
    LevelUpRewardInfoText->text = "You got\n<size=72>" + MoneyFormat::Default(reward) + "</size>\nfor leveling up!";
  } else if (language == "zh") {
    LevelUpRewardInfoText->text = "恭喜获得\n<size=72>" + MoneyFormat::Default(reward) + "</size>\n升级奖励";
  }
  // The button gets the tripled amount, while the text above shows the single one.
  LevelUpX3RewardButton->SetAmount(reward * 3);
  CurrentState = State::LevelUpPanel;
  ShowDialog();
}

void GameUI::PayLevelUpReward() {
  // Calculated afresh rather than remembered from ShowLevelUpPanel, so the two agree only while
  // the level handler still gives the same reward.
  LiveEconomy().AddToBalance(LevelHandler().CalculateReward(), false);
  if (ProgressionHooks::coinSpawner != nullptr) ProgressionHooks::coinSpawner->SpawnCoins(CoinType::Coin, kRewardCoins);
}

void GameUI::ProfitBoostClick() {
  if (AdHandler::instance != nullptr) AdHandler::instance->ShowRewardedAdForProfitBoost();
}

void GameUI::SpeedBoostClick() {
  if (AdHandler::instance != nullptr) AdHandler::instance->ShowRewardedAdForSpeedBoost();
}

void GameUI::RushHourClick() {
  if (AdHandler::instance != nullptr) AdHandler::instance->ShowRewardedAdForRushHour();
}

void GameUI::GoldenBusClick() {
  if (AdHandler::instance != nullptr) AdHandler::instance->ShowRewardedAdForGoldenBus();
  // The button goes away on every click, whether or not an ad handler exists.
  GoldenBusButton->SetActive(false);
}

// Turns a missing handler into a clear error, so callers can use the reference without a null
// check.
PlayerLevelHandler& GameUI::LevelHandler() {
  if (PlayerLevelHandler::instance == nullptr) {
    throw std::logic_error("no level handler (PlayerLevelHandler) is registered; add one to the scene");
  }
  return *PlayerLevelHandler::instance;
}

void GameUI::ShowAdRewardInfo(const std::string& message, AdRewardType type) {
  AdRewardInfoMessage->text = message;
  // All three icons go off first, because the last message may have left a different one on.
  MoneyIcon->SetActive(false);
  RushHourIcon->SetActive(false);
  x2SpeedIcon->SetActive(false);
  switch (type) {
    case AdRewardType::SpeedBonus: x2SpeedIcon->SetActive(true); break;
    case AdRewardType::RushHour: RushHourIcon->SetActive(true); break;
    case AdRewardType::Money: MoneyIcon->SetActive(true); break;
  }
  AdRewardPanel->SetActive(true);
}

void GameUI::HideAdRewardInfo() { AdRewardPanel->SetActive(false); }

void GameUI::ShowDangerZonePopUp(const std::string& text) {
  DangerZonePopUpText->text = text;
  DangerZonePopUp->SetActive(true);
  // A hide still pending from an earlier text would otherwise cut this one short; cancelling it
  // gives each text its full time.
  CancelInvoke("HideDangerZonePopUp");
  Invoke("HideDangerZonePopUp", [this] { DangerZonePopUp->SetActive(false); }, kDangerZonePopUpSeconds);
}

// Picks the shortest form that fits: 9 gives "09s", 65 gives "01:05" and 3725 gives "01:02:05".
// Whole days drop out, so 90000 (25 hours) reads "01:00:00".
std::string GameUI::FormatTime(float seconds) {
  // Durations hold whole 100-ns ticks in 64 bits; the text is built from whole milliseconds.
  constexpr double kMostMilliseconds = 922337203685477.0;
  // A countdown that is not a number has nothing left to show.
  if (std::isnan(seconds)) return "00s";
  double exact = static_cast<double>(seconds) * 1000;
  if (std::fabs(exact) > kMostMilliseconds) {
    // Beyond the tick range only the time of day is shown, as for any duration over a day. A
    // float that large is a whole number of seconds, so the day's remainder is exact; an
    // infinite one has no time of day left.
    const double ofDay = std::isinf(seconds) ? 0.0 : std::fmod(static_cast<double>(seconds), 86400.0);
    exact = ofDay * 1000;
  }
  // Rounds to the nearest millisecond, halves away from zero, before the units are split: 59.9996
  // becomes 60000 ms and reads "01:00", while 59.9 stays "59s".
  const long long milliseconds = static_cast<long long>(exact + (exact >= 0 ? 0.5 : -0.5));
  const long long hours = milliseconds / 3600000 % 24;
  const long long minutes = milliseconds / 60000 % 60;
  const long long wholeSeconds = milliseconds / 1000 % 60;
  if (hours > 0) return TwoDigits(hours) + ":" + TwoDigits(minutes) + ":" + TwoDigits(wholeSeconds);
  if (minutes > 0) return TwoDigits(minutes) + ":" + TwoDigits(wholeSeconds);
  // Negative times under a minute also end here, since their hours and minutes are zero: -5 reads
  // "-05s".
  return TwoDigits(wholeSeconds) + "s";
}

}  // namespace omnibus
