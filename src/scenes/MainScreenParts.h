#pragma once
// The bricks the main screen is built from: widgets placed on the canvas, the screen's palette,
// and the panels under DialogPanels (MainScreenPanels.cpp).

#include "platform/core/Behaviour.h"
#include "platform/core/Colour.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "rewards/ads/AdHandler.h"
#include "shell/main/GameUI.h"

#include <string>

namespace omnibus {

class BuyButton;
class RewardButton;
struct MainScreen;

namespace screen {

namespace palette {
inline constexpr Colour kCard{1, 0.98f, 0.93f, 1};
inline constexpr Colour kInk{0.22f, 0.2f, 0.3f, 1};
inline constexpr Colour kWhite{1, 1, 1, 1};
inline constexpr Colour kIncome{0.2f, 0.68f, 0.34f, 1};
inline constexpr Colour kBadge{0.93f, 0.27f, 0.25f, 1};
inline constexpr Colour kBoost{1, 0.6f, 0.12f, 1};
inline constexpr Colour kBoostEdge{0.62f, 0.32f, 0.02f, 1};  ///< The outline of a label on kBoost.
inline constexpr Colour kTrack{0.86f, 0.84f, 0.8f, 1};      ///< The empty part of a bar.
inline constexpr Colour kLevel{0.33f, 0.62f, 0.95f, 1};     ///< The level bar's fill.
inline constexpr Colour kDim{0.05f, 0.05f, 0.12f, 0.6f};
inline constexpr Colour kToggleOn{0.3f, 0.75f, 0.4f, 1};
inline constexpr Colour kToggleOff{0.62f, 0.62f, 0.68f, 1};
inline constexpr Colour kBuy{0.3f, 0.72f, 0.36f, 1};
inline constexpr Colour kBuyEdge{0.12f, 0.4f, 0.16f, 1};  ///< The outline of a price on kBuy.
}  // namespace palette

/// The short jolt a card gives each time it opens: a punch of its scale from 1.
class PopIn : public Behaviour {
 public:
  Vector3 punch{1.06f, 1.06f, 1};  ///< The scale the punch reaches.
  float seconds = 0.25f;           ///< Real length of the punch.

  void OnEnable() override;
};

/// A widget under `parent` at one anchor point of it.
GameObject& Widget(World& world, std::string name, Transform& parent, Vector2 anchor, Vector2 size,
                   Vector2 position = {});
/// A widget filling `parent`, inset by `margin`.
GameObject& Stretched(World& world, std::string name, Transform& parent, float margin = 0);
/// A rounded rectangle (a disc with radius half the side) or a picture on `object`.
Image& Fill(GameObject& object, Colour colour, float cornerRadius, VectorSprite sprite = VectorSprite::None);
/// A picture that lets the pointer through to the button under it.
Image& Icon(World& world, std::string name, Transform& parent, VectorSprite sprite, Vector2 anchor, float side,
            Vector2 position = {});
/// A label; `en` is its configured text.
Text& Label(GameObject& object, std::string en, float fontSize, Colour colour, bool bold = false);
/// A static label in both languages (LocalConstString), `en` being its configured text.
Text& StaticLabel(GameObject& object, std::string en, std::string zh, float fontSize, Colour colour,
                  bool bold = false);
/// A button with the squash of a click.
Button& PressButton(GameObject& object);
/// A list "<name>" that scrolls up and down, clipped to its place in `card` (the card's size plus
/// `sizeDelta`, centred at `position`); returns its content "<name>Content", which the rows go
/// into and whose height the caller sets once they are in place.
RectTransform& ScrollingList(World& world, const std::string& name, Transform& card, Vector2 sizeDelta,
                             Vector2 position);
/// A green money purchase button "<name>BuyButton" with its price label "<name>Price", greyed
/// while the price is not affordable.
BuyButton& PriceButton(World& world, const std::string& name, Transform& parent, Vector2 anchor, Vector2 size,
                       Vector2 position = {});

/// A dialog panel named after `state` under DialogPanels (`panels`), switched off: a dimmed
/// backdrop and, on it, a card of `cardSize` with the title on top.
GameObject& Panel(World& world, Transform& panels, GameUI::State state, const std::string& en, const std::string& zh,
                  Vector2 cardSize);
/// A panel of the settings, "<name>" under DialogPanels beside the state's panels, built like
/// Panel: its ✕, the back key and its backdrop go back to the settings panel. The state machine
/// stays on SettingsPanel while it is open, so any other panel replaces it.
GameObject& SubPanel(World& world, Transform& panels, const std::string& name, const std::string& en,
                     const std::string& zh, Vector2 cardSize, GameUI& ui);
/// Shows `panel` (made by SubPanel) in the settings panel's place, with the sound and pulse of a
/// dialog opening.
void OpenSubPanel(GameUI& ui, GameObject& panel);
/// The settings' panels, each made by SubPanel and opened from the settings panel:
/// StatisticsPanel (the player's figures), SaveTransferPanel (the save as a line of text, to
/// copy out and paste back) and CreditsPanel (the game, its version and what it is built on).
GameObject& BuildStatisticsPanel(World& world, Transform& panels, GameUI& ui);
GameObject& BuildSaveTransferPanel(World& world, Transform& panels, GameUI& ui);
GameObject& BuildCreditsPanel(World& world, Transform& panels, GameUI& ui);
/// The card of a panel made by Panel.
Transform& CardOf(GameObject& panel);
/// The panel's big round ✕ (pressed by the back key too); a click on the backdrop closes it
/// as well.
void CloseButton(World& world, GameObject& panel, GameUI& ui);
/// The pad panels BuildGasTank1Panel, BuildGasTank2Panel and BuildBankPanel, their buy buttons
/// going into `screen`'s upgrade widgets.
void BuildPadPanels(World& world, Transform& panels, MainScreen& screen);

/// The quest panel QuestsPanel, its widgets handed to `screen`'s QuestManager.
void BuildQuestsPanel(World& world, Transform& panels, MainScreen& screen);

/// The map panel MapPanel: the nine cities' rows LocationRow0 ... LocationRow8, each with its
/// SoldBadge, icon, NameText, EarningsText and BuyButton (which moves the player there).
void BuildMapPanel(World& world, Transform& panels, GameUI& ui);

/// The time-travel panel TimeTravelPanel: the rows TimeTravelRow0 ... TimeTravelRow3, top to
/// bottom 30 and 60 minutes for a video, 2 and 6 hours for gems.
void BuildTimeTravelPanel(World& world, Transform& panels, MainScreen& screen);

/// The free-reward panel FreeRewardPanel: the VIP section VIPRewards, driven by the object
/// SubscriptionUI (beside DialogPanels, under the same parent), and the free video
/// FreeRewardAdButton. `screen`'s freeRewardBadge, when built, follows the VIP reward.
void BuildFreeRewardPanel(World& world, Transform& panels, MainScreen& screen);

/// The daily-reward panel DailyRewardPanel: the cells DailyRewardUI1 ... DailyRewardUI7 in
/// DailyRewardsList, each holding DayText, RewardImage, RewardText and DoneMark; ClaimButton,
/// CountdownText and DailyRewardPanelClose. The calendar, its panel logic and its claim handler
/// sit on the object DailyRewards beside DialogPanels, wired into `screen`'s GameUI.
void BuildDailyRewardPanel(World& world, Transform& panels, MainScreen& screen);

/// The profit-boost panel ProfitBoostPanel and the BoostManager that counts the boost down and
/// keeps the panel up to date.
void BuildProfitBoostPanel(World& world, Transform& panels, GameUI& ui);
/// The advert buttons along the world's edges, each shown now and then by its own activator:
/// ProfitBoostAdButton, SpeedBoostButton (with SpeedBoostInfo in its place while the boost
/// runs), RushHourButton and GoldenBusButton. The speed and rush-hour activators go into
/// `screen`.
void BuildBoostButtons(World& world, Transform& canvas, MainScreen& screen);
/// The air-drop panel AirdropPanel: FreeButton (the first claim, free) or AdButton (later
/// claims, for an advert), each with its amount "<Button>Amount".
void BuildAirdropPanel(World& world, Transform& panels, GameUI& ui);
/// The air-drop plane PlaneButton (with its TutorialArrow) on PlaneSky, which flies it across
/// the sky now and then; its click opens the air-drop panel.
void BuildPlane(World& world, Transform& canvas);
/// The canvas CoinOverlay over the main screen with the flying coins' CoinSpawner and its pools
/// of CoinIcon and GemIcon, flying to the pills of `ui`'s balance and gem counters.
void BuildCoinOverlay(World& world, GameUI& ui);

/// DialogPanels with one panel per GameUI::State name but Main, wired into `screen`'s GameUI;
/// the pad panels' buy buttons go into its upgrade widgets.
void BuildDialogPanels(World& world, Transform& canvas, MainScreen& screen);
/// The upgrade sheet, shown and hidden by `screen`'s UpgradePanelHandler; its lines go into
/// `screen`'s upgrade widgets.
void BuildUpgradePanel(World& world, Transform& canvas, MainScreen& screen);
/// A panel's button that pays its amount after a rewarded video asked for by `source`: a
/// purple pill "<name>" with a play icon, a `tag` "<name>Tag" when one is given ("x3"), its
/// amount "<name>Amount" and, while no video is loaded, greyed with the clock "<name>Loading"
/// on it.
RewardButton& AdvertButton(World& world, const std::string& name, Transform& parent, Vector2 anchor, Vector2 size,
                           Vector2 position, AdHandler::SourceButton source, const std::string& tag = "");
/// The advert reward panel AdRewardPanel, shown, so that its collect button wakes with the
/// screen (hide it then): its icons MoneyIcon, RushHourIcon and
/// x2SpeedIcon, the message AdRewardInfoMessage and AdRewardCollectButton, wired into `screen`'s
/// GameUI and given `screen`'s speed-boost and rush-hour activators. Build it over the panels.
void BuildAdRewardPanel(World& world, Transform& canvas, MainScreen& screen);
/// The card that tells the player, once each, about a damaged, unsaved or unreadable file.
void BuildStorageNotice(World& world, Transform& canvas);

}  // namespace screen
}  // namespace omnibus
