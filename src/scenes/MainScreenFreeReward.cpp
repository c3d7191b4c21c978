// The free-reward panel: on top the VIP section, a gem reward once a day with the time left until
// the next one, and below it a video that pays ten minutes of income. The section's SubscriptionUI
// sits beside the panels rather than in one, so its day runs while the panel is closed.

#include "platform/core/Behaviour.h"
#include "rewards/ads/AdHandler.h"
#include "rewards/buttons/RewardButton.h"
#include "rewards/vip/SubscriptionUI.h"
#include "scenes/MainScreen.h"
#include "scenes/MainScreenParts.h"
#include "simulation/LiveCity.h"

#include <string>

namespace omnibus {
namespace screen {
namespace {

constexpr Vector2 kCardSize{900, 1340};
constexpr Vector2 kSectionSize{800, 560};
constexpr Vector2 kFreeMoneySize{800, 400};
constexpr int kVipGems = 10;
/// The free video pays this much of the income per second. Seconds.
constexpr double kFreeMoneySeconds = 600;

constexpr Colour kVip{1, 0.8f, 0.25f, 1};
constexpr Colour kVipEdge{0.62f, 0.4f, 0.02f, 1};
constexpr Colour kVipCard{1, 0.95f, 0.78f, 1};
constexpr Colour kFreeMoneyCard{0.93f, 0.89f, 1, 1};  ///< A light shade of the advert buttons' purple.
constexpr Colour kFreeMoneyInk{0.3f, 0.18f, 0.52f, 1};

/// Offers ten minutes of the income as it is each time the panel opens.
class FreeMoneyOnOpen : public Behaviour {
 public:
  RewardButton* button = nullptr;
  void OnEnable() override { button->SetAmount(LiveEconomy().ProfitPerSecond() * kFreeMoneySeconds); }
};

/// The VIP section and its SubscriptionUI on `keeper`, an object that stays active.
void BuildVipSection(World& world, Transform& card, GameObject& keeper, MainScreen& screen) {
  GameObject& section = Widget(world, "VIPRewards", card, {0.5f, 1}, kSectionSize, {0, -200 - kSectionSize.y / 2});
  Image& back = Fill(section, kVipCard, 40);
  back.shadow = 6;
  back.raycastTarget = false;
  Transform& parts = section.transform();
  GameObject& header = Widget(world, "VIPRewardsTitle", parts, {0.5f, 1}, {700, 80}, {0, -70});
  Text& title = StaticLabel(header, "VIP daily gems", "VIP每日宝石", 52, palette::kWhite, true);
  title.outlineWidth = 3;
  title.outlineColor = kVipEdge;
  Icon(world, "VIPRewardsGem", parts, VectorSprite::Gem, {0.5f, 1}, 130, {0, -195});

  GameObject& timePill = Widget(world, "VIPRewardsTime", parts, {0.5f, 0}, {420, 110}, {0, 235});
  Fill(timePill, palette::kWhite, 55).shadow = 4;
  Icon(world, "VIPRewardsClock", timePill.transform(), VectorSprite::Clock, {0, 0.5f}, 64, {52, 0});
  GameObject& time = Widget(world, "remainingTimeText", timePill.transform(), {0, 0.5f}, {300, 80}, {240, 0});
  Text& remaining = Label(time, "", 46, palette::kInk, true);

  GameObject& claim = Widget(world, "ClaimButton", parts, {0.5f, 0}, {420, 130}, {0, 95});
  Fill(claim, palette::kBuy, 65).shadow = 6;
  GameObject& claimLabel = Widget(world, "ClaimButtonLabel", claim.transform(), {0.5f, 0.5f}, {380, 100});
  Text& claimText = StaticLabel(claimLabel, "Claim <sprite=1>" + std::to_string(kVipGems),
                                "领取 <sprite=1>" + std::to_string(kVipGems), 54, palette::kWhite, true);
  claimText.outlineWidth = 2;
  claimText.outlineColor = palette::kBuyEdge;
  claim.SetActive(false);

  SubscriptionUI& vip = keeper.AddComponent<SubscriptionUI>();
  vip.VIPRewards = &section;
  vip.remainingTimeText = &remaining;
  vip.ClaimButton = &claim;
  vip.NotificationBadge = screen.freeRewardBadge;
  PressButton(claim).onClick.AddListener([&vip] { vip.ClaimReward(kVipGems); });
}

/// The free video's section: the coins and the advert button with the money it pays.
void BuildFreeMoney(World& world, Transform& card, GameObject& panel) {
  GameObject& section = Widget(world, "FreeMoney", card, {0.5f, 0}, kFreeMoneySize, {0, 50 + kFreeMoneySize.y / 2});
  Image& back = Fill(section, kFreeMoneyCard, 40);
  back.shadow = 6;
  back.raycastTarget = false;
  Transform& parts = section.transform();
  GameObject& caption = Widget(world, "FreeMoneyText", parts, {0.5f, 1}, {720, 80}, {0, -80});
  Text& title = StaticLabel(caption, "Free coins for a video", "看视频，领金币", 50, palette::kWhite, true);
  title.outlineWidth = 3;
  title.outlineColor = kFreeMoneyInk;
  Icon(world, "FreeMoneyCoin", parts, VectorSprite::Coin, {0.5f, 1}, 90, {0, -170});
  // No advert source fits a free video; Nothing also clears one left by a video closed early
  // elsewhere (a time-travel one would lock the time-travel rows when this one pays).
  RewardButton& reward = AdvertButton(world, "FreeRewardAdButton", parts, {0.5f, 0}, {520, 140}, {0, 100},
                                      AdHandler::SourceButton::Nothing);
  // No share of the money when the video cannot be shown: it was free to begin with.
  reward.payOnFail = false;
  panel.AddComponent<FreeMoneyOnOpen>().button = &reward;
}

}  // namespace

void BuildFreeRewardPanel(World& world, Transform& panels, MainScreen& screen) {
  GameObject& panel = Panel(world, panels, GameUI::State::FreeRewardPanel, "Free Reward", "免费奖励", kCardSize);
  CloseButton(world, panel, *screen.ui);
  Transform& card = CardOf(panel);
  // Beside DialogPanels, not under it: ShowDialog switches off every panel, and the day must run.
  GameObject& keeper = world.CreateGameObject("SubscriptionUI", panels.parent());
  BuildVipSection(world, card, keeper, screen);
  BuildFreeMoney(world, card, panel);
}

}  // namespace screen
}  // namespace omnibus
