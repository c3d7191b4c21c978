// The money and gem purchase buttons: the price text, the affordable look, the level gate and
// the click that plays its sound and pulse, takes the price and then runs the purchase.

#include "progression/ProgressionGame.h"

#include "progression/levels/PlayerLevelHandler.h"
#include "progression/purchase/BuyButton.h"
#include "progression/purchase/BuyWithGemButton.h"
#include "state/money/MoneyFormat.h"

#include <gtest/gtest.h>

#include <optional>

namespace omnibus::testing {
namespace {

using Shown = PurchaseButton::Behaviour;

// Each case builds a fresh game, sets balance and price, and compares the look before the click,
// then the log and the balance after it. SpriteChange swaps the picture and leaves the button
// clickable; Interactable keeps the picture and blocks the click instead. The purchase writes into
// the same log as the sound and pulse, which is how their order is checked.
TEST(BuyButton, AClickPlaysItsSoundAndPulseThenChargesThenBuysOnlyWhatIsAffordable) {
  const struct {
    const char* name;
    Shown behaviour;
    std::optional<double> price;  ///< None: the owner never set one.
    double balance;
    VectorSprite sprite;          ///< Shown before the click.
    bool interactable;
    bool bought;
    double balanceAfter;
  } cases[] = {
      {"never priced buys for free", Shown::SpriteChange, std::nullopt, 0, VectorSprite::Check, true, true, 0},
      {"a price of 0 is always affordable", Shown::Interactable, 0.0, 0, VectorSprite::Star, true, true, 0},
      {"one short shows the other picture and stays clickable", Shown::SpriteChange, 1000.0, 999,
       VectorSprite::Close, true, false, 999},
      {"the exact balance buys and leaves 0", Shown::SpriteChange, 500.0, 500, VectorSprite::Check, true, true, 0},
      {"one short is not interactable", Shown::Interactable, 1000.0, 999, VectorSprite::Star, false, false, 999},
      {"more than enough", Shown::Interactable, 250.0, 1000, VectorSprite::Star, true, true, 750},
  };
  for (const auto& c : cases) {
    ProgressionGame game;
    game.economy.SetBalance(c.balance);
    std::optional<double> balanceWhenBought;
    // The listener is added before the object is enabled. It captures locals by reference, which
    // holds because the button is not clicked after this pass of the loop.
    BuyButton& button = game.MakeButton<BuyButton>("Buy", [&](BuyButton& b) {
      b.BehaviourWhenCanNotBuy = c.behaviour;
      b.canBuySprite = VectorSprite::Check;
      b.canNotBuySprite = VectorSprite::Close;
      b.buyMethod.AddListener([&] {
        game.hooks.events.push_back("bought");
        balanceWhenBought = game.economy.CurrentBalance;
      });
    });
    // Star is neither of the two configured pictures. It is set after enabling, so the
    // Interactable cases show that the picture is left alone, and the case without a price shows
    // that the first frame repaints the button even if SetAmount was not called.
    button.gameObject().GetComponent<Image>()->sprite = VectorSprite::Star;
    if (c.price) button.SetAmount(*c.price);
    game.Frames(1);
    EXPECT_EQ(button._image->sprite, c.sprite) << c.name;
    EXPECT_EQ(button._button->interactable, c.interactable) << c.name;

    game.hooks.Take();
    const bool clicked = ProgressionGame::Click(button);
    EXPECT_EQ(clicked, c.interactable) << c.name;
    // A click that is taken gives its sound and pulse even when the money is short: at 999 against
    // a price of 1000 both are logged, nothing is bought and the balance stays 999.
    std::vector<std::string> expected;
    if (clicked) expected = {"sound ButtonClick", "pulse selection"};
    if (c.bought) expected.push_back("bought");
    EXPECT_EQ(game.hooks.Take(), expected) << c.name;
    EXPECT_EQ(game.economy.CurrentBalance, c.balanceAfter) << c.name;
    // The price is taken before the purchase runs.
    if (c.bought) {
      EXPECT_EQ(balanceWhenBought, c.balanceAfter) << c.name;
    }
  }
}

TEST(BuyButton, ThePriceTextIsTheMoneyTextWithOneMoreCoinWhenAsked) {
  ProgressionGame game;
  BuyButton& plain = game.MakeButton<BuyButton>("Plain");
  BuyButton& withCoin = game.MakeButton<BuyButton>("WithCoin", [](BuyButton& b) { b.showCoinSprite = true; });
  // SetAmount writes the label at once, so no frame is needed before reading it. The coin tag goes
  // in front of the money text, which is otherwise unchanged.
  plain.SetAmount(23.6017);
  withCoin.SetAmount(23.6017);
  EXPECT_EQ(plain._text->text, MoneyFormat::Default(23.6017));
  EXPECT_EQ(withCoin._text->text, "<sprite=0>" + MoneyFormat::Default(23.6017));
}

TEST(BuyButton, ItFollowsTheBalanceOnlyWhileEnabled) {
  ProgressionGame game;
  game.economy.SetBalance(0);
  BuyButton& button = game.MakeButton<BuyButton>("Buy", [](BuyButton& b) {
    b.canBuySprite = VectorSprite::Check;
    b.canNotBuySprite = VectorSprite::Close;
  });
  button.SetAmount(100);
  EXPECT_EQ(button._image->sprite, VectorSprite::Close);
  // No frame runs in this test: the balance change itself repaints the button. A balance equal to
  // the price, 100 against 100, already counts as affordable.
  game.economy.AddToBalance(100, false);
  EXPECT_EQ(button._image->sprite, VectorSprite::Check);

  // This switches off the purchase component alone, not its object. The picture then stays at
  // Check although the balance falls to 0, and enabling has to read the balance afresh because
  // that change was missed.
  button.SetEnabled(false);
  game.economy.SetBalance(0);
  EXPECT_EQ(button._image->sprite, VectorSprite::Check);
  button.SetEnabled(true);
  EXPECT_EQ(button._image->sprite, VectorSprite::Close);
}

// The gate and the price are separate checks: reaching level 3 brings back the button, the picture
// and the label, and the balance then decides the look. With a price of 100, a balance of 0 gives
// grey and no clicks under Interactable, while SpriteChange keeps its colour and stays clickable.
TEST(BuyButton, BelowItsLevelItIsSwitchedOffAndALevelUpBringsItBack) {
  const struct {
    Shown behaviour;
    double balance;
    Colour colour;  ///< Once the level is reached.
    bool interactable;
  } cases[] = {
      {Shown::Interactable, 0, PurchaseButton::kUnaffordableGrey, false},
      {Shown::Interactable, 500, ProgressionGame::kButtonColour, true},
      {Shown::SpriteChange, 0, ProgressionGame::kButtonColour, true},
  };
  for (const auto& c : cases) {
    ProgressionGame game;
    game.data.Player.Level = 2;
    game.economy.SetBalance(c.balance);
    BuyButton& button = game.MakeButton<BuyButton>("Gated", [&](BuyButton& b) {
      b.BehaviourWhenCanNotBuy = c.behaviour;
      // The gate is set up before the object is enabled, so the button does not start out in its
      // ungated state.
      b.IsLevelDependentToShow = true;
      b.SetRequiredLevel(3);
    });
    button.SetAmount(100);
    EXPECT_FALSE(button._button->enabled);
    EXPECT_FALSE(button._image->enabled);
    EXPECT_FALSE(button._text->gameObject().activeSelf());
    // The object stays active while its parts are hidden, so its purchase component is still there
    // to hear the level event.
    EXPECT_TRUE(button.gameObject().activeSelf());

    game.data.Player.Level = 3;
    // This game has no level handler, so the test raises the event itself. The level must be
    // written first, because the button compares the saved level when the event arrives.
    PlayerLevelHandler::OnLevelChange.Raise();
    EXPECT_TRUE(button._button->enabled);
    EXPECT_TRUE(button._image->enabled);
    EXPECT_TRUE(button._text->gameObject().activeSelf());
    EXPECT_EQ(button._image->color, c.colour);
    EXPECT_EQ(button._button->interactable, c.interactable);
  }
}

// The balances are kept apart: 25 of 30 gems are taken and the 1000 in money is untouched. The
// same flag that adds a coin to a money price adds sprite 1 here, and the pulse is the success one
// instead of selection.
TEST(BuyWithGemButton, ThePriceIsInGemsAndAClickPullsTheSuccessPulse) {
  ProgressionGame game;
  game.economy.SetGemBalance(30);
  game.economy.SetBalance(1000);
  int bought = 0;
  BuyWithGemButton& button = game.MakeButton<BuyWithGemButton>("GemBuy", [&](BuyWithGemButton& b) {
    b.showCoinSprite = true;
    b.BehaviourWhenCanNotBuy = Shown::Interactable;
    b.buyMethod.AddListener([&] { ++bought; });
  });
  button.SetAmount(25);
  EXPECT_EQ(button._text->text, "<sprite=1>25");
  game.Frames(1);

  game.hooks.Take();
  // A click that is not taken would make the checks below meaningless, so the test stops here if
  // it fails.
  ASSERT_TRUE(ProgressionGame::Click(button));
  EXPECT_EQ(game.hooks.Take(), (std::vector<std::string>{"sound ButtonClick", "pulse success"}));
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(game.economy.CurrentGemBalance, 5);
  EXPECT_EQ(game.economy.CurrentBalance, 1000);
  // Five gems left: the money balance does not make it affordable.
  EXPECT_FALSE(button._button->interactable);
}

TEST(PurchaseButton, ARemovedPurchaseComponentTakesItsClickAwayFromTheButton) {
  ProgressionGame game;
  BuyButton& money = game.MakeButton<BuyButton>("Money");
  BuyWithGemButton& gems = game.MakeButton<BuyWithGemButton>("Gems");
  game.Frames(1);
  // The two components have different types, so both are cast to the shared base to fit in one
  // list.
  for (PurchaseButton* purchase : {static_cast<PurchaseButton*>(&money), static_cast<PurchaseButton*>(&gems)}) {
    // The button and a copy of the name are taken now, because `purchase` must not be used once it
    // is destroyed. The button belongs to the object, which survives the removal of one component.
    Button& button = *purchase->gameObject().GetComponent<Button>();
    const std::string name = purchase->gameObject().name;
    ASSERT_EQ(button.onClick.ListenerCount(), 1u) << name;
    Destroy(*purchase);
    // The removal is given a frame to take effect before the listeners are counted.
    game.Frames(1);
    // The button stays on screen; a click must not reach the component that is gone.
    ASSERT_EQ(button.onClick.ListenerCount(), 0u) << name;
    game.hooks.Take();
    button.Click();
    EXPECT_TRUE(game.hooks.Take().empty()) << name;
  }
}

}  // namespace
}  // namespace omnibus::testing
