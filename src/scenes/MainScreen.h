#pragma once
// The city's main screen: a canvas at the 1080 x 1920 portrait reference with the counters
// and the level row along the top, the big round buttons along the bottom, the upgrade sheet and
// the dialog panels over a dimmed world, driven by GameUI. Every widget a test clicks or reads
// has a unique object name:
//   counters   CurrentBalanceText, CurrentGemBalanceText, ProfitPerSecondText,
//              CurrentStationQueueInfo, ProfitBoostTimerObj / ProfitBoostMainTimer,
//              DangerZonePopUp / DangerZonePopUpText
//   level row  PlayerLevelText, playerProgressBar (a Slider), RankText, LevelUpButton (shown
//              over the title once the bar is full), on the object PlayerLevelHandler
//   buttons    UpgradeButton, MapButton, QuestsButton, ProfitBoostButton, TimeTravelButton,
//              DailyRewardButton, FreeRewardButton, SettingsButton; badges MapNotification,
//              TimeTravelNotificationBadge, DailyRewardsNotificationBadge,
//              QuestsButton/NotificationBadge, FreeRewardButton/NotificationBadge
//   boosts     along the world's edges, each shown now and then: ProfitBoostAdButton,
//              SpeedBoostButton (SpeedBoostInfo with SpeedBoostRemainingText in its place while
//              the speed boost runs), RushHourButton, GoldenBusButton; the object BoostManager;
//              in ProfitBoostPanel RemainingProfitBoostTimeText, RemaningProfitBoostProgress (a
//              Slider), AddProfitBoostButton with AddProfitBoostButtonText, ProfitBoostClaimEffect
//   quests     the object QuestManager (with its QuestData); in QuestsPanel QuestHeaderText,
//              QuestDescriptionText, Progress (a Slider) with QuestProgressText on it,
//              QuestRewardText, ClaimButton
//   upgrades   UpgradePanel (UpgradePanelBackdrop, UpgradePanelClose, also pressed by Esc),
//              BulkX1, BulkX10, BulkMax, and the scrolling list UpgradeList: per line
//              "<Line>ValueText", "<Line>BuyButton" with its "<Line>Price" and, once the button
//              is gone for good, "<Line>Done" (MAX, Built); the lines StationCapacity, BusTicket,
//              BusSpeed, BusCapacity, PeopleDensity, QueueCapacity, PeopleSpeed, then the
//              buildings NextStation, GasTank, Bank, FoodStall, Billboard, Trees, Decorations
//   panels     DialogPanels, with one child per GameUI::State name but Main; in each
//              "<Panel>Backdrop", "<Panel>Card", "<Panel>Title" and "<Panel>Close" (Esc and a
//              click on the backdrop close the panel as the ✕ does; the welcome-back and level-up
//              panels have neither and are left through WelcomeBackCollect and LevelUpCollect);
//              IdleRewardsInfoText, LevelUpRewardInfoText; BuildGasTank1BuyButton,
//              BuildGasTank2BuyButton, BuildBankBuyButton with their "<Name>Price"; MusicToggle,
//              SfxToggle, HapticToggle with their "<Toggle>Text" and labels MusicLabel, SfxLabel,
//              HapticLabel; in MapPanel the scrolling LocationList with the rows LocationRow0 ...
//              LocationRow8, each holding SoldBadge, icon, NameText, EarningsText, BuyButton (its
//              Price) and HereMark; the advert buttons IdleX3Reward (welcome back) and
//              LevelUpX3RewardButton (level up), each with its "<Name>Amount" and "<Name>Loading";
//              in TimeTravelPanel the rows TimeTravelRow0 ... TimeTravelRow3, each holding
//              TravelDurationText, TravelProfitText, WatchButton, BuyButton and CooldownText; in
//              FreeRewardPanel VIPRewards with remainingTimeText and ClaimButton, and
//              FreeRewardAdButton; the object SubscriptionUI; in DailyRewardPanel the cells
//              DailyRewardUI1 ... DailyRewardUI7 (each with DayText, RewardImage, RewardText and
//              DoneMark), ClaimButton and CountdownText; the object DailyRewards
//   reward     AdRewardPanel over every panel: MoneyIcon, RushHourIcon, x2SpeedIcon,
//              AdRewardInfoMessage and AdRewardCollectButton
//   air drop   PlaneButton (on PlaneSky, crossing the sky now and then) with its TutorialArrow;
//              in AirdropPanel FreeButton and AdButton, each with its "<Button>Amount"
//   coins      the canvas CoinOverlay over everything, whose CoinLayer pools CoinIcon and GemIcon

#include "platform/core/World.h"

namespace omnibus {

class BuyButton;
class GameObject;
class GameUI;
class PlayerLevelHandler;
class QuestManager;
class RandomlyRepeatActivate;
class Text;
class UpgradePanelHandler;

/// The widgets of the upgrade sheet and the pad panels that the city scene hands to its
/// UpgradesManager and binds to its actions; each is named like its field.
struct UpgradeWidgets {
  Text* StationCapacityValueText = nullptr;
  Text* BusTicketValueText = nullptr;
  Text* BusSpeedValueText = nullptr;
  Text* BusCapacityValueText = nullptr;
  Text* PeopleDensityValueText = nullptr;
  Text* QueueCapacityValueText = nullptr;
  Text* PeopleSpeedValueText = nullptr;

  BuyButton* StationCapacityBuyButton = nullptr;
  BuyButton* BusTicketBuyButton = nullptr;
  BuyButton* BusSpeedBuyButton = nullptr;
  BuyButton* BusCapacityBuyButton = nullptr;
  BuyButton* PeopleDensityBuyButton = nullptr;
  BuyButton* QueueCapacityBuyButton = nullptr;
  BuyButton* PeopleSpeedBuyButton = nullptr;

  BuyButton* NextStationBuyButton = nullptr;
  BuyButton* GasTankBuyButton = nullptr;
  BuyButton* BankBuyButton = nullptr;
  BuyButton* FoodStallBuyButton = nullptr;
  BuyButton* BillboardBuyButton = nullptr;
  BuyButton* TreesBuyButton = nullptr;
  BuyButton* DecorationsBuyButton = nullptr;

  /// The pad panels' own buttons.
  BuyButton* BuildGasTank1BuyButton = nullptr;
  BuyButton* BuildGasTank2BuyButton = nullptr;
  BuyButton* BuildBankBuyButton = nullptr;
};

struct MainScreen {
  GameUI* ui = nullptr;
  PlayerLevelHandler* levels = nullptr;
  QuestManager* quests = nullptr;
  UpgradePanelHandler* upgradePanel = nullptr;
  UpgradeWidgets upgrades;
  /// The random activators of the speed-boost and rush-hour buttons, once those are built; the
  /// advert reward panel's collect button delays them after it pays.
  RandomlyRepeatActivate* speedBoostActivator = nullptr;
  RandomlyRepeatActivate* rushHourActivator = nullptr;
  /// The badge on FreeRewardButton: the VIP reward is ready.
  GameObject* freeRewardBadge = nullptr;
};

/// Builds the main screen and the LocalizationManager into `world`. Build it before the
/// persistence singleton, so the language is set and the welcome-back panel is there when the
/// game loads.
MainScreen BuildMainScreen(World& world);

}  // namespace omnibus
