// The air drop: the plane that crosses the sky over the town now and then, and the panel its
// button opens, whose claim is free the first time and asks for an advert after that.

#include "rewards/airdrop/AirdropPanel.h"
#include "rewards/airdrop/ClaimAirdropReward.h"
#include "rewards/airdrop/PlaneFlight.h"
#include "rewards/airdrop/PlaneManager.h"
#include "rewards/buttons/RewardButton.h"
#include "scenes/MainScreenParts.h"
#include "shell/widgets/PanelButton.h"
#include "simulation/decor/DecorBehaviours.h"

namespace omnibus {
namespace screen {
namespace {

constexpr Vector2 kPlaneSize{300, 170};
/// Below the top bar, over the roofs of the starting view. Canvas units from the top edge.
constexpr float kPlaneAltitude = -520;
constexpr Vector2 kClaimSize{600, 150};

/// Both claim buttons stand in one place at the foot of the card; only one of them shows.
constexpr Vector2 kClaimAt{0, 140};

/// The free claim: its caption and the amount it pays at once, without level progress, like
/// every other bonus the game hands out.
RewardButton& FreeClaim(World& world, Transform& card) {
  GameObject& button = Widget(world, "FreeButton", card, {0.5f, 0}, kClaimSize, kClaimAt);
  Fill(button, palette::kIncome, kClaimSize.y / 2).shadow = 6;
  PressButton(button);
  GameObject& caption = Widget(world, "FreeButtonLabel", button.transform(), {0, 0.5f}, {170, 100}, {105, 0});
  Text& label = StaticLabel(caption, "Free", "免费", 48, palette::kWhite, true);
  label.outlineWidth = 2;
  label.outlineColor = palette::kBuyEdge;
  GameObject& amount = Widget(world, "FreeButtonAmount", button.transform(), {0.5f, 0.5f}, {380, 110}, {80, 0});
  Text& text = Label(amount, "", 56, palette::kWhite, true);
  text.outlineWidth = 2;
  text.outlineColor = palette::kBuyEdge;
  RewardButton& reward = button.AddComponent<RewardButton>();
  reward.amountText = &text;
  reward.ShowAdAfterClick = RewardButton::ShowAd::NoAds;
  reward.EffectLevelProgress = false;
  return reward;
}

}  // namespace

void BuildPlane(World& world, Transform& canvas) {
  GameObject& sky = Stretched(world, "PlaneSky", canvas);
  GameObject& plane = Widget(world, "PlaneButton", sky.transform(), {0, 1}, kPlaneSize, {0, kPlaneAltitude});
  Fill(plane, palette::kWhite, 0, VectorSprite::Plane).preserveAspect = true;
  PlaneManager& manager = sky.AddComponent<PlaneManager>();
  manager.PlaneButton = &PressButton(plane);
  plane.AddComponent<PanelButton>().openPanel = GameUI::State::AirdropPanel;
  // Under the plane, pointing up at it, until the first air drop is claimed.
  Image& arrow = Icon(world, "TutorialArrow", plane.transform(), VectorSprite::Hand, {0.5f, 0}, 110, {0, -60});
  SineWaveScale& bob = arrow.gameObject().AddComponent<SineWaveScale>();
  bob.Z = false;
  bob.speed = 6;
  bob.scaleFactor = 0.12f;
  manager.TutorialArrow = &arrow.gameObject();
  plane.SetActive(false);
  sky.AddComponent<PlaneFlight>().Plane = &plane;
}

void BuildAirdropPanel(World& world, Transform& panels, GameUI& ui) {
  GameObject& panel = Panel(world, panels, GameUI::State::AirdropPanel, "Air Drop", "空投", {860, 900});
  CloseButton(world, panel, ui);
  Transform& card = CardOf(panel);
  Icon(world, "AirdropPicture", card, VectorSprite::Gift, {0.5f, 1}, 220, {0, -290});
  GameObject& info = Widget(world, "AirdropText", card, {0.5f, 1}, {760, 180}, {0, -510});
  StaticLabel(info, "A crate of coins has landed for you!", "一箱金币为你空投而来！", 48, palette::kInk, true).wordWrap =
      true;

  RewardButton& free = FreeClaim(world, card);
  free.gameObject().AddComponent<ClaimAirdropReward>().isTutorialRewardButton = true;
  ui.AirdropFreeButton = &free;

  RewardButton& advert =
      AdvertButton(world, "AdButton", card, {0.5f, 0}, kClaimSize, kClaimAt, AdHandler::SourceButton::AirDrop);
  advert.gameObject().AddComponent<ClaimAirdropReward>();
  ui.AirdropRewardButton = &advert;

  AirdropPanel& choice = panel.AddComponent<AirdropPanel>();
  choice.FreeButton = &free.gameObject();
  choice.AdButton = &advert.gameObject();
}

}  // namespace screen
}  // namespace omnibus
