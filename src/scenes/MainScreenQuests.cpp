// The quest panel: the active quest's title and goal, a bar with the progress written on it, the
// gems it pays, and the claim button once the goal is met. Its widgets carry the names of the
// QuestManager fields they are handed to.

#include "platform/ui/Slider.h"
#include "progression/quests/QuestManager.h"
#include "scenes/MainScreen.h"
#include "scenes/MainScreenParts.h"

namespace omnibus {
namespace screen {
namespace {

constexpr Colour kQuestInk{0.45f, 0.3f, 0.75f, 1};  ///< The quest button's purple, darkened for text.
constexpr Colour kQuestFill{0.56f, 0.4f, 0.86f, 1};
constexpr Colour kQuestEdge{0.24f, 0.14f, 0.44f, 1};  ///< The outline that keeps the bar's text readable.
constexpr Vector2 kCardSize{900, 1080};
constexpr float kBarFromTop = 600;
constexpr float kClaimFromBottom = 130;
/// From the bar's centre down to the claim button's.
constexpr float kPendingBelowBar = -(kCardSize.y - kClaimFromBottom - kBarFromTop);

/// The bar of the quest's progress; its text sits on it, so both go when the chain has ended.
void BuildProgressBar(World& world, Transform& card, QuestManager& quests) {
  GameObject& bar = Widget(world, "Progress", card, {0.5f, 1}, {760, 84}, {0, -kBarFromTop});
  Fill(bar, palette::kTrack, 42).raycastTarget = false;
  GameObject& fill = Stretched(world, "ProgressFill", bar.transform());
  Fill(fill, kQuestFill, 42).raycastTarget = false;
  Slider& slider = bar.AddComponent<Slider>();
  slider.interactable = false;  // it shows the goal's progress; nothing to drag
  slider.fillRect = fill.GetComponent<RectTransform>();
  slider.SetValueWithoutNotify(0);
  quests.Progress = &slider;

  // A greyed claim button where the real one appears, so the card does not look unfinished while
  // the goal is still open; on the bar's object, it goes with the bar when the chain has ended.
  GameObject& pending = Widget(world, "ClaimPending", bar.transform(), {0.5f, 0.5f}, {480, 140}, {0, kPendingBelowBar});
  Fill(pending, palette::kToggleOff, 70).raycastTarget = false;
  StaticLabel(Stretched(world, "ClaimPendingLabel", pending.transform(), 10), "Claim", "领取", 60, palette::kWhite,
              true);

  GameObject& text = Stretched(world, "QuestProgressText", bar.transform(), 8);
  Text& label = Label(text, "", 44, palette::kWhite, true);
  label.outlineWidth = 3;
  label.outlineColor = kQuestEdge;
  quests.QuestProgressText = &label;
}

void BuildReward(World& world, Transform& card, QuestManager& quests) {
  GameObject& row = Widget(world, "QuestReward", card, {0.5f, 1}, {560, 100}, {0, -740});
  GameObject& caption = Widget(world, "QuestRewardLabel", row.transform(), {0, 0.5f}, {260, 80}, {130, 0});
  StaticLabel(caption, "Reward:", "奖励：", 46, palette::kInk, true).align = TextAlign::Right;
  GameObject& pill = Widget(world, "QuestRewardPill", row.transform(), {1, 0.5f}, {260, 92}, {-140, 0});
  Fill(pill, palette::kWhite, 46).shadow = 4;
  GameObject& text = Stretched(world, "QuestRewardText", pill.transform(), 10);
  quests.QuestRewardText = &Label(text, "", 50, palette::kInk, true);
}

void BuildClaimButton(World& world, Transform& card, QuestManager& quests) {
  GameObject& claim = Widget(world, "ClaimButton", card, {0.5f, 0}, {480, 140}, {0, kClaimFromBottom});
  Fill(claim, palette::kBuy, 70).shadow = 6;
  Text& label = StaticLabel(Stretched(world, "ClaimButtonLabel", claim.transform(), 10), "Claim", "领取", 60,
                            palette::kWhite, true);
  label.outlineWidth = 2;
  label.outlineColor = palette::kBuyEdge;
  PressButton(claim).onClick.AddListener([&quests] { quests.ClaimReward(); });
  quests.ClaimButton = &claim;
  claim.SetActive(false);
}

}  // namespace

void BuildQuestsPanel(World& world, Transform& panels, MainScreen& screen) {
  QuestManager& quests = *screen.quests;
  GameObject& panel = Panel(world, panels, GameUI::State::QuestsPanel, "Quests", "任务", kCardSize);
  CloseButton(world, panel, *screen.ui);
  Transform& card = CardOf(panel);
  Icon(world, "QuestsPanelPicture", card, VectorSprite::Quests, {0.5f, 1}, 130, {0, -225});

  GameObject& header = Widget(world, "QuestHeaderText", card, {0.5f, 1}, {780, 90}, {0, -345});
  quests.QuestHeaderText = &Label(header, "", 58, kQuestInk, true);
  GameObject& description = Widget(world, "QuestDescriptionText", card, {0.5f, 1}, {760, 150}, {0, -470});
  Text& goal = Label(description, "", 46, palette::kInk, true);
  goal.wordWrap = true;
  quests.QuestDescriptionText = &goal;

  BuildProgressBar(world, card, quests);
  BuildReward(world, card, quests);
  BuildClaimButton(world, card, quests);
}

}  // namespace screen
}  // namespace omnibus
