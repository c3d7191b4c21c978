#pragma once
// The purchase button for prices in money.

#include "progression/purchase/PurchaseButton.h"

namespace omnibus {

class BuyButton;

/// Lets one click buy several levels of an upgrade line (the upgrade panel's ×10 and MAX, see
/// upgrades/BulkPurchase.h). Registered on the button as BuyButton::steps.
class StepwisePurchase {
 public:
  /// While true, a click goes to BuyInSteps instead of buying once.
  virtual bool BuysInSteps() const = 0;
  /// Buys this click's levels one at a time through BuyButton::Buy.
  virtual void BuyInSteps(BuyButton& button) = 0;
  /// The button is being removed: it must not be reached any more.
  virtual void ButtonDestroyed() = 0;

 protected:
  ~StepwisePurchase() = default;
};

class BuyButton : public PurchaseButton {
 public:
  VectorSprite canBuySprite = VectorSprite::None;
  double _amount = 0;  ///< The price; 0 (free) until SetAmount is called. Money.
  /// Set by a companion that splits clicks into several purchases; none for a plain button.
  StepwisePurchase* steps = nullptr;

  /// Stores the price, writes MoneyFormat::Default of it (with one more "<sprite=0>" in front
  /// when showCoinSprite) and refreshes.
  void SetAmount(double amount);
  /// The charge-then-action path of every purchase: when `price` is affordable, takes it without
  /// level progress and runs buyMethod. Returns whether it bought.
  bool Buy(double price);

  /// Also lets go of `steps`.
  void OnDestroy() override;

 protected:
  bool CanBuyNow() const override;
  VectorSprite AffordableSprite() const override { return canBuySprite; }
  void PlayPulse() override;
  void Purchase() override;

 private:
  std::string priceText_;  ///< SetAmount's working text, kept so a refresh allocates nothing.
};

}  // namespace omnibus
