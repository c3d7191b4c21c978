// The air drop: the plane that crosses the sky over the town now and then, and the panel its
// button opens, whose claim is free the first time and asks for an advert after that.

#include "rewards/airdrop/AirdropPanel.h"
#include "rewards/airdrop/ClaimAirdropReward.h"
#include "rewards/airdrop/PlaneFlight.h"
#include "rewards/airdrop/PlaneManager.h"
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
constexpr Colour kAdvert{0.98f, 0.62f, 0.14f, 1};

/// A claim button at the foot of the card: its caption or icon, and the amount it pays.
GameObject& ClaimButton(World& world, Transform& card, const std::string& name, Colour colour) {
  GameObject& button = Widget(world, name, card, {0.5f, 0}, kClaimSize, {0, 140});
  Fill(button, colour, kClaimSize.y / 2).shadow = 6;
  PressButton(button);
  GameObject& amount = Widget(world, name + "Amount", button.transform(), {0.5f, 0.5f}, {380, 110}, {80, 0});
  Text& text = Label(amount, "", 56, palette::kWhite, true);
  text.outlineWidth = 2;
  text.outlineColor = palette::kBoostEdge;
  return button;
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

  GameObject& free = ClaimButton(world, card, "FreeButton", palette::kIncome);
  GameObject& caption = Widget(world, "FreeButtonLabel", free.transform(), {0, 0.5f}, {170, 100}, {105, 0});
  Text& label = StaticLabel(caption, "Free", "免费", 48, palette::kWhite, true);
  label.outlineWidth = 2;
  label.outlineColor = palette::kBuyEdge;
  free.AddComponent<ClaimAirdropReward>().isTutorialRewardButton = true;

  GameObject& advert = ClaimButton(world, card, "AdButton", kAdvert);
  Icon(world, "AdButtonIcon", advert.transform(), VectorSprite::Play, {0, 0.5f}, 96, {100, 0});
  advert.AddComponent<ClaimAirdropReward>();

  AirdropPanel& choice = panel.AddComponent<AirdropPanel>();
  choice.FreeButton = &free;
  choice.AdButton = &advert;
}

}  // namespace screen
}  // namespace omnibus
