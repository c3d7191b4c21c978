/*
 * Charges money for a click: SetAmount stores the price and its text, and Purchase either hands
 * the click to the registered steps or runs Buy once at the stored price.
 */
#include "progression/purchase/BuyButton.h"

#include "progression/hooks/ProgressionHooks.h"
#include "simulation/LiveCity.h"
#include "state/money/MoneyFormat.h"

namespace omnibus {

void BuyButton::SetAmount(double amount) {
  _amount = amount;
  priceText_.clear();
  MoneyFormat::AppendDefault(amount, priceText_);
  ShowPrice("<sprite=0>", priceText_);
}

bool BuyButton::Buy(double price) {
  GameHandler& economy = LiveEconomy();
  if (!economy.CanBuy(price)) return false;
  // The price is taken before buyMethod runs, so the bound action meets the balance already
  // reduced.
  economy.AddToBalance(-price, false);
  buyMethod.Invoke();
  return true;
}

void BuyButton::OnDestroy() {
  PurchaseButton::OnDestroy();
  if (steps != nullptr) steps->ButtonDestroyed();
  steps = nullptr;
}

bool BuyButton::CanBuyNow() const { return LiveEconomy().CanBuy(_amount); }

void BuyButton::PlayPulse() {
  if (ProgressionHooks::haptics != nullptr) ProgressionHooks::haptics->Selection();
}

void BuyButton::Purchase() {
  if (steps != nullptr && steps->BuysInSteps()) {
    steps->BuyInSteps(*this);
    return;
  }
  if (!Buy(_amount)) UpdateState();
}

}  // namespace omnibus
