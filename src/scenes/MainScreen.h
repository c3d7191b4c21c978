#pragma once
// The city's main screen: a canvas at the 1080 x 1920 portrait reference with the counters
// along the top, the big round buttons along the bottom and the dialog panels over a dimmed
// world, driven by GameUI. Every widget a test clicks or reads has a unique object name:
//   counters   CurrentBalanceText, CurrentGemBalanceText, ProfitPerSecondText,
//              CurrentStationQueueInfo, ProfitBoostTimerObj / ProfitBoostMainTimer,
//              DangerZonePopUp / DangerZonePopUpText
//   buttons    UpgradeButton, MapButton, QuestsButton, ProfitBoostButton, TimeTravelButton, DailyRewardButton,
//              FreeRewardButton, SettingsButton; badges MapNotification, TimeTravelNotificationBadge
//   panels     DialogPanels, with one child per GameUI::State name but Main; in each
//              "<Panel>Backdrop", "<Panel>Card", "<Panel>Title" and "<Panel>Close" (Esc and a
//              click on the backdrop close the panel as the ✕ does; the welcome-back panel has
//              neither and is left through WelcomeBackCollect); IdleRewardsInfoText; MusicToggle,
//              SfxToggle, HapticToggle with their "<Toggle>Text" and labels MusicLabel, SfxLabel,
//              HapticLabel.

#include "platform/core/World.h"

namespace omnibus {

class BuyButton;
class GameObject;
class GameUI;
class PlayerLevelHandler;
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
  UpgradePanelHandler* upgradePanel = nullptr;
  UpgradeWidgets upgrades;
};

/// Builds the main screen and the LocalizationManager into `world`. Build it before the
/// persistence singleton, so the language is set and the welcome-back panel is there when the
/// game loads.
MainScreen BuildMainScreen(World& world);

}  // namespace omnibus
