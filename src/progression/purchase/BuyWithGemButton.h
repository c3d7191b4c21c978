#pragma once
// The purchase button for prices in gems.

#include "progression/purchase/PurchaseButton.h"

#include <cstdint>

namespace omnibus {

class BuyWithGemButton : public PurchaseButton {
 public:
  VectorSprite CanBuyWithGemsSprite = VectorSprite::None;
  std::int32_t _amount = 0;  ///< The price; 0 (free) until SetAmount is called. Gems.

  /// Stores the price, writes it as a decimal integer (with "<sprite=1>" in front when
  /// showCoinSprite) and refreshes.
  void SetAmount(int amount);

 protected:
  bool CanBuyNow() const override;
  VectorSprite AffordableSprite() const override { return CanBuyWithGemsSprite; }
  void PlayPulse() override;
  void Purchase() override;
};

}  // namespace omnibus
