// The daily-reward calendar's panel: the week's seven days in cards (three to a row, the
// seventh and best across the whole width), the claim button under them while a day waits, and
// in its place the time until the next one. The calendar and its panel logic sit on the object
// DailyRewards beside the dialog panels, so the badge and the opening at start work while the
// panel is closed.
//
// The week starts with money, when a new player's first upgrades are what matters, and turns
// to gems, which keep their worth in every city (money of the first city means nothing in the
// fifth): day 7's thirty gems pay a six-hour time travel with some to spare.

#include "platform/core/Behaviour.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "scenes/MainScreen.h"
#include "scenes/MainScreenParts.h"
#include "shell/dailyrewards/ClaimDailyReward.h"
#include "shell/dailyrewards/DailyRewardUI.h"
#include "shell/dailyrewards/DailyRewards.h"
#include "shell/dailyrewards/DailyRewardsInterface.h"
#include "shell/dailyrewards/IntegrationDailyRewards.h"
#include "shell/widgets/BackKeyClick.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace omnibus {
namespace screen {
namespace {

constexpr std::array<DailyRewards::Reward, 7> kWeek = {{
    {CoinType::Coin, 1000, VectorSprite::Coin},
    {CoinType::Gem, 5, VectorSprite::Gem},
    {CoinType::Coin, 5000, VectorSprite::Coin},
    {CoinType::Gem, 10, VectorSprite::Gem},
    {CoinType::Coin, 25000, VectorSprite::Coin},
    {CoinType::Gem, 15, VectorSprite::Gem},
    {CoinType::Gem, 30, VectorSprite::Gem},
}};

constexpr Vector2 kCardSize{960, 1410};
constexpr Vector2 kCellSize{270, 300};
constexpr float kCellGap = 24;
constexpr int kColumns = 3;
constexpr float kListFromTop = 190;
constexpr float kFootFromBottom = 140;  ///< The claim button's and the countdown's centre.

constexpr Colour kReady{1, 0.83f, 0.33f, 1};
constexpr Colour kUnavailable{0.92f, 0.9f, 0.87f, 1};
constexpr Colour kClaimed{0.76f, 0.9f, 0.76f, 1};
constexpr Colour kDoneVeil{1, 1, 1, 0.45f};  ///< Over a claimed day, behind its tick.

/// The size of the list holding every day.
constexpr Vector2 ListSize(std::size_t days) {
  const auto rows = static_cast<float>((days + kColumns - 1) / kColumns);
  return {kColumns * kCellSize.x + (kColumns - 1) * kCellGap, rows * kCellSize.y + (rows - 1) * kCellGap};
}

/// Lays the day cells out in rows of three from the top each time the panel opens; the cells of
/// a short last row share its whole width.
class DayCellGrid : public Behaviour {
 public:
  void OnEnable() override {
    const Transform& list = transform();
    const std::size_t count = list.childCount();
    const float width = ListSize(count).x;
    for (std::size_t i = 0; i < count; ++i) {
      const std::size_t row = i / kColumns;
      const std::size_t inRow = std::min<std::size_t>(kColumns, count - row * kColumns);
      const float cellWidth = (width - static_cast<float>(inRow - 1) * kCellGap) / static_cast<float>(inRow);
      const float x = static_cast<float>(i % kColumns) * (cellWidth + kCellGap) + cellWidth / 2;
      const float y = static_cast<float>(row) * (kCellSize.y + kCellGap) + kCellSize.y / 2;
      list.GetChild(i).gameObject().GetComponent<RectTransform>()->Place({0, 1}, {cellWidth, kCellSize.y}, {x, -y});
    }
  }
};

/// The picture of the day that can be claimed breathes, so the eye finds it among the seven.
class ReadyPulse : public Behaviour {
 public:
  const DailyRewardUI* cell = nullptr;

  void Update() override {
    const bool ready = cell->state == DailyRewardUI::DailyRewardState::UNCLAIMED_AVAILABLE;
    const float scale = ready ? 1 + std::sin(Time::time() * 5) * 0.08f : 1;
    transform().localScale = {scale, scale, 1};
  }
};

/// A day's card: its label on top, the reward's picture and amount, and the tick once claimed.
GameObject& DayCell(World& world, Transform* parent) {
  GameObject& cell = Widget(world, "DailyRewardUI", *parent, {0, 1}, kCellSize);
  Image& back = Fill(cell, kUnavailable, 36);
  back.shadow = 5;
  back.raycastTarget = false;
  Transform& parts = cell.transform();
  GameObject& day = Widget(world, "DayText", parts, {0.5f, 1}, {240, 60}, {0, -42});
  Text& dayText = Label(day, "", 40, palette::kInk, true);
  Image& picture = Icon(world, "RewardImage", parts, VectorSprite::Coin, {0.5f, 0.5f}, 112, {0, 6});
  GameObject& amount = Widget(world, "RewardText", parts, {0.5f, 0}, {240, 64}, {0, 46});
  Text& amountText = Label(amount, "", 46, palette::kInk, true);

  GameObject& done = Stretched(world, "DoneMark", parts);
  Fill(done, kDoneVeil, 36).raycastTarget = false;
  GameObject& tick = Widget(world, "DoneMarkTick", done.transform(), {0.5f, 0.5f}, {112, 112}, {0, 6});
  Image& disc = Fill(tick, palette::kWhite, 56);
  disc.shadow = 4;
  disc.outlineColor = palette::kIncome;
  disc.outlineWidth = 6;
  Icon(world, "DoneMarkCheck", tick.transform(), VectorSprite::Check, {0.5f, 0.5f}, 80);
  done.SetActive(false);

  DailyRewardUI& ui = cell.AddComponent<DailyRewardUI>();
  ui.textDay = &dayText;
  ui.textReward = &amountText;
  ui.imageRewardBackground = &back;
  ui.imageReward = &picture;
  ui.DoneMark = &done;
  ui.spriteReady = kReady;
  ui.spriteUnavailable = kUnavailable;
  ui.spriteClaimed = kClaimed;
  picture.gameObject().AddComponent<ReadyPulse>().cell = &ui;
  return cell;
}

/// The ✕ at the card's corner (the back key presses it too) and the backdrop, both closing the
/// panel through the calendar's panel.
void CloseButtons(World& world, GameObject& panel, DailyRewardsInterface& calendar) {
  GameObject& close = Widget(world, panel.name + "Close", CardOf(panel), {1, 1}, {128, 128}, {-52, -52});
  Fill(close, palette::kWhite, 64, VectorSprite::Close).preserveAspect = true;
  calendar.closeButtons.push_back(&PressButton(close));
  close.AddComponent<BackKeyClick>();
  // The backdrop is the panel's first child, the card its second.
  calendar.closeButtons.push_back(&panel.transform().GetChild(0).gameObject().AddComponent<Button>());
}

}  // namespace

void BuildDailyRewardPanel(World& world, Transform& panels, MainScreen& screen) {
  GameObject& panel = Panel(world, panels, GameUI::State::DailyRewardPanel, "Daily Rewards", "每日奖励", kCardSize);
  Transform& card = CardOf(panel);
  // Beside DialogPanels, not under it: ShowDialog switches off every panel, and the calendar
  // must answer the badge's checks and open the panel itself.
  GameObject& keeper = world.CreateGameObject("DailyRewards", panels.parent());
  DailyRewards& calendar = keeper.AddComponent<DailyRewards>();
  calendar.rewards.assign(kWeek.begin(), kWeek.end());
  DailyRewardsInterface& ui = keeper.AddComponent<DailyRewardsInterface>();
  ui.calendar = &calendar;
  keeper.AddComponent<ClaimDailyReward>().calendar = &calendar;
  keeper.AddComponent<IntegrationDailyRewards>().calendar = &calendar;
  screen.ui->DailyRewardsInstance = &calendar;
  ui.upgradeSheet = screen.upgradePanel;

  const Vector2 listSize = ListSize(kWeek.size());
  GameObject& list = Widget(world, "DailyRewardsList", card, {0.5f, 1}, listSize, {0, -kListFromTop - listSize.y / 2});
  list.AddComponent<DayCellGrid>();
  ui.cellParent = &list.transform();
  ui.cellTemplate = [&world](Transform* parent) -> GameObject& { return DayCell(world, parent); };

  GameObject& claim = Widget(world, "ClaimButton", card, {0.5f, 0}, {520, 150}, {0, kFootFromBottom});
  Fill(claim, palette::kBuy, 75).shadow = 6;
  GameObject& claimLabel = Stretched(world, "ClaimButtonLabel", claim.transform(), 12);
  Text& claimText = StaticLabel(claimLabel, "Claim", "领取", 62, palette::kWhite, true);
  claimText.outlineWidth = 2;
  claimText.outlineColor = palette::kBuyEdge;
  ui.claimButton = &PressButton(claim);

  GameObject& countdown = Widget(world, "CountdownText", card, {0.5f, 0}, {820, 220}, {0, kFootFromBottom});
  Text& countdownText = Label(countdown, "", 42, palette::kInk, true);
  countdownText.wordWrap = true;
  ui.countdownText = &countdownText;

  CloseButtons(world, panel, ui);
}

}  // namespace screen
}  // namespace omnibus
