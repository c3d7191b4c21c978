/*
 * Charges gems for a click: SetAmount stores and shows the price, and Purchase takes it before
 * running buyMethod.
 */
#include "progression/purchase/BuyWithGemButton.h"

#include "progression/hooks/ProgressionHooks.h"
#include "simulation/LiveCity.h"

#include <string>

namespace omnibus {

void BuyWithGemButton::SetAmount(int amount) {
  _amount = amount;
  ShowPrice("<sprite=1>", std::to_string(amount));
}

bool BuyWithGemButton::CanBuyNow() const { return LiveEconomy().CanBuyWithGems(_amount); }

void BuyWithGemButton::PlayPulse() {
  if (ProgressionHooks::haptics != nullptr) ProgressionHooks::haptics->Success();
}

void BuyWithGemButton::Purchase() {
  GameHandler& economy = LiveEconomy();
  // Tested again at the click, because a button that shows the unaffordable picture stays
  // clickable.
  if (!economy.CanBuyWithGems(_amount)) {
    UpdateState();
    return;
  }
  economy.AddGemToBalance(-_amount);
  buyMethod.Invoke();
}

}  // namespace omnibus
