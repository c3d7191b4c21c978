// The time-travel panel: four rows, each the income of a span of time paid at once. The two
// shorter spans cost a video (and then lock for ten minutes of real time, shared by both), the
// two longer ones cost gems and are always on offer. Each row shows its span, what it pays, and
// on the right its button: the video, the gem price, or the time left of the cooldown.

#include "progression/purchase/BuyWithGemButton.h"
#include "rewards/ads/AdHandler.h"
#include "rewards/buttons/RewardButton.h"
#include "rewards/timetravel/TimeTravelRow.h"
#include "scenes/MainScreen.h"
#include "scenes/MainScreenParts.h"
#include "shell/widgets/StandIn.h"

#include <array>
#include <string>

namespace omnibus {
namespace screen {
namespace {

constexpr Vector2 kCardSize{980, 1350};
constexpr float kRowsFromTop = 400;
constexpr float kRowWidth = 920;
constexpr float kRowHeight = 200;
constexpr float kRowGap = 22;
constexpr Vector2 kSlot{310, 110};  ///< The right end of a row: its button or the cooldown.
constexpr float kSlotX = -kSlot.x / 2 - 28;
constexpr float kTextLeft = 165;
constexpr float kTextWidth = kRowWidth - kTextLeft - kSlot.x - 60;

constexpr Colour kTravelInk{0.08f, 0.36f, 0.44f, 1};

struct Offer {
  std::int32_t seconds;
  bool advert;
  std::int32_t gems;  ///< A gem row's price.
};

constexpr std::array<Offer, 4> kOffers = {{
    {1800, true, 0},
    {3600, true, 0},
    {7200, false, 10},
    {21600, false, 25},
}};

/// The gem button, greyed while the gems fall short.
BuyWithGemButton& GemButton(World& world, Transform& row) {
  GameObject& buy = Widget(world, "BuyButton", row, {1, 0.5f}, kSlot, {kSlotX, 0});
  Fill(buy, palette::kBuy, kSlot.y / 2).shadow = 5;
  PressButton(buy);
  GameObject& price = Stretched(world, "BuyButtonPrice", buy.transform(), 14);
  Text& text = Label(price, "", 50, palette::kWhite, true);
  text.outlineWidth = 2;
  text.outlineColor = palette::kBuyEdge;
  BuyWithGemButton& button = buy.AddComponent<BuyWithGemButton>();
  button._text = &text;
  button.showCoinSprite = true;
  button.BehaviourWhenCanNotBuy = PurchaseButton::Behaviour::Interactable;
  return button;
}

/// The cooldown's grey pill with a clock, where the advert button was; its time is the row's
/// CooldownText.
GameObject& CooldownPill(World& world, Transform& row, TimeTravelRow& handler) {
  GameObject& pill = Widget(world, "CooldownPill", row, {1, 0.5f}, kSlot, {kSlotX, 0});
  Fill(pill, palette::kToggleOff, kSlot.y / 2).raycastTarget = false;
  Icon(world, "CooldownIcon", pill.transform(), VectorSprite::Clock, {0, 0.5f}, 64, {52, 0});
  GameObject& time = Widget(world, "CooldownText", pill.transform(), {0, 0.5f}, {176, 80}, {170, 0});
  Text& text = Label(time, "", 44, palette::kWhite, true);
  text.outlineWidth = 2;
  text.outlineColor = palette::kInk;
  handler.CooldownText = &text;
  pill.SetActive(false);
  return pill;
}

void BuildRow(World& world, Transform& card, int index, const Offer& offer) {
  const float top = kRowsFromTop + static_cast<float>(index) * (kRowHeight + kRowGap);
  GameObject& row = Widget(world, "TimeTravelRow" + std::to_string(index), card, {0.5f, 1}, {kRowWidth, kRowHeight},
                           {0, -top - kRowHeight / 2});
  Image& back = Fill(row, palette::kWhite, 40);
  back.shadow = 6;
  back.raycastTarget = false;
  Transform& parts = row.transform();

  // A clock on a disc; a gem row's disc is gem-coloured, an advert row's shows the play mark.
  GameObject& disc = Widget(world, "TravelDisc", parts, {0, 0.5f}, {128, 128}, {88, 0});
  Fill(disc, offer.advert ? palette::kTrack : Colour{0.85f, 0.8f, 0.98f, 1}, 64).raycastTarget = false;
  Icon(world, "TravelIcon", parts, VectorSprite::Clock, {0, 0.5f}, 96, {88, 0});

  TimeTravelRow& handler = row.AddComponent<TimeTravelRow>();
  handler.TravelInSeconds = offer.seconds;
  handler.GemCost = offer.gems;
  handler.watchAdToBuy = offer.advert;
  const float textX = kTextLeft + kTextWidth / 2;
  GameObject& span = Widget(world, "TravelDurationText", parts, {0, 0.5f}, {kTextWidth, 56}, {textX, 38});
  handler.TravelDurationText = &Label(span, "", 36, palette::kInk, true);
  handler.TravelDurationText->align = TextAlign::Left;
  GameObject& profit = Widget(world, "TravelProfitText", parts, {0, 0.5f}, {kTextWidth, 76}, {textX, -30});
  handler.TravelProfitText = &Label(profit, "", 58, palette::kIncome, true);
  handler.TravelProfitText->align = TextAlign::Left;

  handler.WatchButton =
      &AdvertButton(world, "WatchButton", parts, {1, 0.5f}, kSlot, {kSlotX, 0}, AdHandler::SourceButton::TimeTravel);
  handler.BuyButton = &GemButton(world, parts);
  handler.BuyButton->buyMethod.AddListener([&handler] { handler.PayTravelProfit(); });
  GameObject& pill = CooldownPill(world, parts, handler);
  if (offer.advert) {
    // The pill stands where the advert button was while the row's time is shown.
    StandIn& cooling = row.AddComponent<StandIn>();
    cooling.original = &handler.WatchButton->gameObject();
    cooling.standIn = &pill;
  }
}

}  // namespace

void BuildTimeTravelPanel(World& world, Transform& panels, MainScreen& screen) {
  GameObject& panel = Panel(world, panels, GameUI::State::TimeTravelPanel, "Time Travel", "时光旅行", kCardSize);
  CloseButton(world, panel, *screen.ui);
  Transform& card = CardOf(panel);
  Icon(world, "TimeTravelPanelPicture", card, VectorSprite::Clock, {0.5f, 1}, 120, {0, -220});
  GameObject& intro = Widget(world, "TimeTravelPanelText", card, {0.5f, 1}, {800, 80}, {0, -330});
  Text& text = StaticLabel(intro, "Jump ahead and collect your earnings now!", "穿越未来，立即领取收益！", 40,
                           kTravelInk, true);
  text.wordWrap = true;
  for (std::size_t i = 0; i < kOffers.size(); ++i) BuildRow(world, card, static_cast<int>(i), kOffers[i]);
}

}  // namespace screen
}  // namespace omnibus
