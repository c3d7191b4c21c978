// The built bank's collect button and pop-up: widgets on a canvas of their own that follow the
// bank on the screen as the camera moves, and the money burst over its roof.

#include "platform/ui/Canvas.h"
#include "platform/ui/WorldAnchor.h"
#include "rewards/bank/BankCollect.h"
#include "scenes/CityAmenities.h"
#include "scenes/MainScreenParts.h"
#include "simulation/decor/DecorBehaviours.h"

namespace omnibus::city {
namespace {

/// Under the tutorial's bubble (5) and the main screen (10): the bars and panels cover the button.
constexpr int kBankSortingOrder = 4;
/// Above the bank's roof (it stands 4.4 high). World units.
constexpr Vector3 kButtonLift{0, 5.6f, 0};
constexpr Vector3 kPopUpLift{0, 7.4f, 0};
constexpr float kButtonSide = 130;
constexpr Colour kGold{1, 0.84f, 0.25f, 1};

GameObject& FollowBank(World& world, const char* name, Transform& canvas, Transform& bank, Vector3 lift, Vector2 size) {
  GameObject& widget = screen::Widget(world, name, canvas, {0, 0}, size);
  WorldAnchor& anchor = widget.AddComponent<WorldAnchor>();
  anchor.target = &bank;
  anchor.worldOffset = lift;
  return widget;
}

}  // namespace

void BuildBankCollect(CityParts& parts, GameObject& bankBuilt) {
  World& world = parts.world;
  BankCollect& bank = bankBuilt.AddComponent<BankCollect>();

  // Named "Bank" so that a script reaches the button as Bank/CollectButton.
  GameObject& root = world.CreateGameObject("Bank", nullptr, false);
  root.AddComponent<Canvas>().sortingOrder = kBankSortingOrder;
  Transform& canvas = root.transform();

  GameObject& button = FollowBank(world, "CollectButton", canvas, bankBuilt.transform(), kButtonLift,
                                  {kButtonSide, kButtonSide});
  Image& disc = screen::Fill(button, screen::palette::kCard, kButtonSide / 2);
  disc.shadow = 6;
  disc.outlineColor = kGold;
  disc.outlineWidth = 6;
  screen::PressButton(button).onClick.AddListener([&bank] { bank.CollectReward(); });
  Image& coin = screen::Icon(world, "CollectButtonIcon", button.transform(), VectorSprite::Coin, {0.5f, 0.5f}, 90);
  SineWaveScale& pulse = coin.gameObject().AddComponent<SineWaveScale>();
  pulse.Z = false;
  pulse.speed = 5;
  pulse.scaleFactor = 0.1f;
  button.SetActive(false);
  bank.CollectButton = &button;

  GameObject& popUp = FollowBank(world, "PopUp", canvas, bankBuilt.transform(), kPopUpLift, {260, 90});
  // Leaning towards the middle of the screen: the bank stands near the left edge of the view.
  popUp.GetComponent<WorldAnchor>()->canvasOffset = {60, 0};
  Image& card = screen::Fill(popUp, screen::palette::kIncome, 45);
  card.shadow = 6;
  card.raycastTarget = false;  // it tells; taps go on into the world
  Text& amount = screen::Label(screen::Stretched(world, "PopUpText", popUp.transform(), 10), "", 50,
                               screen::palette::kWhite, true);
  amount.raycastTarget = false;
  ActiveDuration& lifetime = popUp.AddComponent<ActiveDuration>();
  lifetime.UnscaledTime = false;
  lifetime.Lifetime = 1.6f;
  popUp.SetActive(false);
  bank.PopUp = &popUp;
  bank.PopUpText = &amount;

  // The coins that burst from the roof.
  bank.MoneyParticle =
      &CoinSparkle(world, "BankMoneyParticle", bankBuilt.transform().position() + Vector3{0, 4.6f, 0}, kGold, 3, 0.8f);

  root.SetActive(true);
}

}  // namespace omnibus::city
