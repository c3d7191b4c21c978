#pragma once
// The city's main screen: a canvas at the 1080 x 1920 portrait reference with the counters
// along the top, the big round buttons along the bottom and the dialog panels over a dimmed
// world, driven by GameUI. Every widget a test clicks or reads has a unique object name:
//   counters   CurrentBalanceText, CurrentGemBalanceText, ProfitPerSecondText,
//              CurrentStationQueueInfo, ProfitBoostTimerObj / ProfitBoostMainTimer,
//              DangerZonePopUp / DangerZonePopUpText
//   buttons    MapButton, QuestsButton, ProfitBoostButton, TimeTravelButton, DailyRewardButton,
//              FreeRewardButton, SettingsButton; badges MapNotification, TimeTravelNotificationBadge
//   panels     DialogPanels, with one child per GameUI::State name but Main; in each
//              "<Panel>Backdrop", "<Panel>Card", "<Panel>Title" and "<Panel>Close" (Esc and a
//              click on the backdrop close the panel as the ✕ does; the welcome-back panel has
//              neither and is left through WelcomeBackCollect); IdleRewardsInfoText; MusicToggle,
//              SfxToggle, HapticToggle with their "<Toggle>Text" and labels MusicLabel, SfxLabel,
//              HapticLabel.

#include "platform/core/World.h"

namespace omnibus {

class GameUI;

/// Builds the main screen and the LocalizationManager into `world`. Build it before the
/// persistence singleton, so the language is set and the welcome-back panel is there when the
/// game loads. Returns the screen's GameUI.
GameUI& BuildMainScreen(World& world);

}  // namespace omnibus
