// The advert reward panel, which stands over everything else on the main screen while the
// player collects what a video won, and the advert buttons that panels offer videos with.

#include "rewards/buttons/AdButton.h"
#include "rewards/buttons/AdRewardCollectButton.h"
#include "rewards/buttons/RewardButton.h"
#include "rewards/buttons/SetAdSourceOnClick.h"
#include "scenes/MainScreen.h"
#include "scenes/MainScreenParts.h"
#include "shell/main/GameUI.h"

namespace omnibus {
namespace screen {

namespace {

inline constexpr Colour kAdvert{0.56f, 0.4f, 0.86f, 1};
inline constexpr Colour kAdvertEdge{0.3f, 0.18f, 0.52f, 1};  ///< The outline of a label on kAdvert.

}  // namespace

// Lays the button out from left to right: play icon, optional tag, then the amount. The caller
// gets the RewardButton back and can add its own behaviour to the same object, as the air drop
// panel does with ClaimAirdropReward.
RewardButton& AdvertButton(World& world, const std::string& name, Transform& parent, Vector2 anchor, Vector2 size,
                           Vector2 position, AdHandler::SourceButton source, const std::string& tag) {
  GameObject& object = Widget(world, name, parent, anchor, size, position);
  Fill(object, kAdvert, size.y / 2).shadow = 6;
  PressButton(object);
  Icon(world, name + "Icon", object.transform(), VectorSprite::Play, {0, 0.5f}, size.y * 0.55f, {size.y * 0.6f, 0});
  // The icon is centred at 0.6 of the height and is 0.55 of it wide, so it ends at 0.875. On a
  // button 150 high that is 131, and the labels begin at 150.
  float left = size.y * 1.0f;  // where the labels begin, after the icon
  if (!tag.empty()) {
    // Positions are centres: 55 past `left` makes the 110-wide tag start exactly at `left`, and
    // the amount then moves on by the same 110.
    GameObject& label = Widget(world, name + "Tag", object.transform(), {0, 0.5f}, {110, size.y - 20},
                               {left + 55, 0});
    Text& text = Label(label, tag, 64, palette::kBoost, true);
    text.outlineWidth = 3;
    text.outlineColor = kAdvertEdge;
    left += 110;
  }
  // What remains after the labels' start and a right margin that keeps the text off the rounded
  // end. A 600 by 150 button without a tag leaves 382.5. The button must be wider than 1.45 times
  // its height, plus 110 with a tag, or this turns negative.
  const float width = size.x - left - size.y * 0.45f;
  GameObject& amount = Widget(world, name + "Amount", object.transform(), {0, 0.5f}, {width, size.y - 20},
                              {left + width / 2, 0});
  Text& text = Label(amount, "", 60, palette::kWhite, true);
  text.outlineWidth = 2;
  text.outlineColor = kAdvertEdge;
  // While no video is loaded the button is greyed and the clock says one is on its way.
  GameObject& loading = Widget(world, name + "Loading", object.transform(), {1, 1}, {64, 64}, {-20, -20});
  // Not a raycast target, so the clock doesn't take presses meant for the button under it.
  Fill(loading, palette::kWhite, 0, VectorSprite::Clock).raycastTarget = false;

  object.AddComponent<SetAdSourceOnClick>().ThisButtonShowsAdFor = source;
  RewardButton& reward = object.AddComponent<RewardButton>();
  reward.amountText = &text;
  reward.ShowAdAfterClick = RewardButton::ShowAd::Rewarded;
  AdButton& advert = object.AddComponent<AdButton>();
  advert.LoadingIndicator = &loading;
  return reward;
}

// Run this after BuildBoostButtons, which fills in the two activators on `screen` that are read
// here; `screen.ui` must be set as well.
void BuildAdRewardPanel(World& world, Transform& canvas, MainScreen& screen) {
  GameUI& ui = *screen.ui;
  GameObject& panel = Stretched(world, "AdRewardPanel", canvas);
  Fill(Stretched(world, "AdRewardPanelBackdrop", panel.transform()), palette::kDim, 0);
  GameObject& card = Widget(world, "AdRewardPanelCard", panel.transform(), {0.5f, 0.5f}, {860, 820});
  Fill(card, palette::kCard, 48).shadow = 14;
  PopIn& popIn = card.AddComponent<PopIn>();
  popIn.punch = {1.08f, 1.08f, 1};
  popIn.seconds = 0.3f;
  Transform& face = card.transform();

  // The three pictures share one spot and size, so they overlap unless just one is on. GameUI
  // holds a pointer to each to tell them apart.
  ui.MoneyIcon = &Icon(world, "MoneyIcon", face, VectorSprite::Coin, {0.5f, 1}, 220, {0, -180}).gameObject();
  ui.RushHourIcon = &Icon(world, "RushHourIcon", face, VectorSprite::RushHour, {0.5f, 1}, 220, {0, -180}).gameObject();
  ui.x2SpeedIcon = &Icon(world, "x2SpeedIcon", face, VectorSprite::SpeedX2, {0.5f, 1}, 220, {0, -180}).gameObject();

  GameObject& message = Widget(world, "AdRewardInfoMessage", face, {0.5f, 0.5f}, {760, 240}, {0, -20});
  Text& text = Label(message, "", 54, palette::kInk, true);
  text.wordWrap = true;
  ui.AdRewardInfoMessage = &text;

  GameObject& collect = Widget(world, "AdRewardCollectButton", face, {0.5f, 0}, {480, 140}, {0, 130});
  Fill(collect, palette::kIncome, 70).shadow = 6;
  StaticLabel(Stretched(world, "AdRewardCollectLabel", collect.transform(), 10), "Collect", "领取", 60,
              palette::kWhite, true);
  Button& button = PressButton(collect);
  AdRewardCollectButton& collector = collect.AddComponent<AdRewardCollectButton>();
  collector._button = &button;
  // These pointers are copied now, so an activator assigned to `screen` later wouldn't reach the
  // collect button.
  collector.SpeedButtonActivator = screen.speedBoostActivator;
  collector.RushHourActivator = screen.rushHourActivator;
  ui.AdRewardPanel = &panel;
}

}  // namespace screen
}  // namespace omnibus
