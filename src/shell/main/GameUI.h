#pragma once
// The main screen's singleton: the balance, gem, income and station counters, the one dialog
// panel open at a time, the welcome-back panel that pays the offline earnings, the profit-boost
// badge, the danger-zone pop-up, and the duration text every countdown of the game uses.

#include "platform/core/Behaviour.h"
#include "platform/events/Notification.h"
#include "platform/events/Subscription.h"
#include "progression/hooks/ProgressionHooks.h"
#include "simulation/hooks/SimulationHooks.h"
#include "state/persistence/PersistHooks.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace omnibus {

class DailyRewards;
class GameObject;
class PlayerLevelHandler;
class RewardButton;
class Text;

/// The first live object registers itself as `instance` (and as the persistence singleton's
/// welcome-back panel, the level handler's level-up panel and the simulation's danger-zone
/// pop-up); a later one destroys itself. Needs the economy core and the persistence singleton
/// once frames run, and the level handler when the level-up panel opens or pays.
class GameUI : public Behaviour, public WelcomeBackPanel, public LevelUpPanel {
 public:
  /// The open dialog panel; each value names one child of DialogPanels.
  enum class State : std::int32_t {
    Main = 0,  ///< No dialog.
    WelcomeBackPanel = 1,
    SettingsPanel = 2,
    ProfitBoostPanel = 3,
    FreeRewardPanel = 4,
    BuildGasTank1Panel = 5,
    BuildGasTank2Panel = 6,
    BuildBankPanel = 7,
    MapPanel = 8,
    AirdropPanel = 9,
    LevelUpPanel = 10,
    DailyRewardPanel = 11,
    QuestsPanel = 12,
    TimeTravelPanel = 13,
  };
  static constexpr int kStateCount = 14;

  /// The icon of the advert reward panel.
  enum class AdRewardType : std::int32_t { Money = 0, RushHour = 1, SpeedBonus = 2 };

  /// The value's name, "Main" … "TimeTravelPanel"; empty for a value outside 0 to 13 (whose
  /// panel then matches no child, so nothing opens).
  static std::string_view StateName(State state);

  static inline GameUI* instance = nullptr;
  /// Raised at the end of every ShowDialog, once CurrentState's panel is shown: screens that
  /// stand beside the dialog panels (the upgrade sheet) give way to an opening one.
  static inline Notification OnShowDialog;
  /// Coins flown after the welcome-back or the level-up reward is collected.
  static constexpr int kRewardCoins = 15;

  State CurrentState = State::Main;
  /// Parent whose direct children are the panels, each named like a State value.
  GameObject* DialogPanels = nullptr;
  Text* CurrentBalanceText = nullptr;
  double CurrentBalanceVal = 0;        ///< Money shown; rolls up towards the real balance.
  float CurrentBalanceProgress = 0;    ///< Roll-up fraction; grows by half the frame's game time.
  Text* ProfitPerSecondText = nullptr; ///< Income per minute, despite the name.
  Text* CurrentGemBalanceText = nullptr;
  Text* CurrentStationQueueInfo = nullptr;  ///< Passengers inside the station / its capacity.
  GameObject* DangerZonePopUp = nullptr;
  Text* DangerZonePopUpText = nullptr;
  GameObject* MapNotification = nullptr;    ///< Badge: the next city is affordable.
  Text* IdleRewardsInfoText = nullptr;      ///< The welcome-back message.
  RewardButton* IdleX3Reward = nullptr;     ///< Three times the offline earnings, for an advert.
  Text* LevelUpRewardInfoText = nullptr;    ///< The level-up message.
  RewardButton* LevelUpX3RewardButton = nullptr;  ///< Three times the level-up reward, for an advert.
  RewardButton* AirdropRewardButton = nullptr;    ///< The air drop for an advert.
  RewardButton* AirdropFreeButton = nullptr;      ///< The first air drop, free.
  GameObject* ProfitBoostTimerObj = nullptr;
  Text* ProfitBoostMainTimer = nullptr;
  GameObject* TimeTravelNotificationBadge = nullptr;  ///< Badge: time travel is available.
  GameObject* DailyRewardsNotificationBadge = nullptr;  ///< Badge: a daily reward can be claimed.
  /// The daily-reward calendar, with its panel (DailyRewardsInterface) on the same object;
  /// polled every kDailyRewardsCheckSeconds.
  DailyRewards* DailyRewardsInstance = nullptr;
  GameObject* SpeedBoostButton = nullptr;
  Text* SpeedBoostRemainingText = nullptr;
  GameObject* SpeedBoostInfo = nullptr;     ///< Shown while the speed boost runs.
  bool isSpeedBoostActive = false;
  float speedBoostTimer = 0;                ///< Real seconds of the running speed boost.
  static constexpr float kSpeedBoostSeconds = 60;   ///< Real seconds a speed boost lasts.
  static constexpr float kSpeedBoostTimeScale = 2;  ///< Game seconds per real second meanwhile.
  GameObject* AdRewardPanel = nullptr;      ///< Stands over any panel, outside the state machine.
  Text* AdRewardInfoMessage = nullptr;
  GameObject* MoneyIcon = nullptr;
  GameObject* RushHourIcon = nullptr;
  GameObject* x2SpeedIcon = nullptr;
  GameObject* GoldenBusButton = nullptr;
  double offlineReward = 0;                 ///< Money offered by the welcome-back panel.

  /// Game seconds from the start to the first daily-reward check, and between two checks.
  static constexpr float kDailyRewardsFirstCheckSeconds = 0.2f;
  static constexpr float kDailyRewardsCheckSeconds = 2;

  /// Seconds the danger-zone pop-up stays up after each showing (game time).
  static constexpr float kDangerZonePopUpSeconds = 2;

  /// Opens `state`'s panel (refreshing the quests first for the quest panel).
  void OpenDialogPanel(State state);
  /// Closes every panel.
  void DialogClose();
  void SettingsButtonClicked();
  /// Applies CurrentState: a selection pulse (not for the welcome-back panel), the open or
  /// close sound, for the air drop a new amount on both its buttons (income per second x 60 x
  /// a random 6 to 9), then exactly the children of DialogPanels named like the state are active.
  void ShowDialog();

  /// Writes the offline earnings into the welcome-back panel and opens it. [Limit: > 0] Money.
  void WelcomeBack(double idleAmount) override;
  /// Pays offlineReward without level progress.
  void PayOfflineEarnings();
  /// Writes the level-up reward into the level-up panel and opens it.
  void ShowLevelUpPanel() override;
  /// Pays the level-up reward as it is now, without level progress.
  void PayLevelUpReward();

  /// The main screen's advert buttons: each asks for its rewarded video.
  void ProfitBoostClick();
  void SpeedBoostClick();
  void RushHourClick();
  /// Also hides GoldenBusButton.
  void GoldenBusClick();

  /// Opens the advert reward panel with `message` and the icon of `type` (none for another
  /// value); the player collects there.
  void ShowAdRewardInfo(const std::string& message, AdRewardType type);
  void HideAdRewardInfo();

  /// Balance, gems and the two badges; the income text follows 0.1 s of game time later.
  void UpdateUI();
  void UpdateQueueUI();
  void UpdateProfitPerSec();

  /// Refreshes the daily-reward panel and shows its badge exactly while a day can be claimed.
  void CheckDailyRewards();

  /// Shows `text` in the danger-zone pop-up for kDangerZonePopUpSeconds.
  void ShowDangerZonePopUp(const std::string& text);

  /// The game's duration text: the seconds rounded to the millisecond, then "hh:mm:ss" with
  /// hours, "mm:ss" with minutes, else the seconds and "s" ("05s"); whole days are dropped, so
  /// 86400 reads "00s". Never throws: durations beyond 2^63 ticks of 100 ns keep the same rule
  /// (their time of day), and NaN and the infinities read "00s".
  static std::string FormatTime(float seconds);

  void Awake() override;
  void OnEnable() override;
  /// Starts the daily-reward checks.
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// The simulation's view of the pop-up.
  struct DangerZoneHook final : omnibus::DangerZonePopUp {
    GameUI* ui = nullptr;
    void ShowDangerZonePopUp(const std::string& text) override { ui->ShowDangerZonePopUp(text); }
  };

  /// Runs the world at kSpeedBoostTimeScale while isSpeedBoostActive, for kSpeedBoostSeconds of
  /// real time, with SpeedBoostInfo shown in the button's place.
  void UpdateSpeedBoost();
  void UpdateProfitBoostBadge();
  /// Throws std::logic_error when no level handler is registered: the reward would be unknown.
  static PlayerLevelHandler& LevelHandler();

  DangerZoneHook dangerZoneHook_;
  Subscription balanceChanged_;
  Subscription dataLoaded_;
  Subscription queueChanged_;
};

}  // namespace omnibus
