#pragma once
// Prices a purchase button afresh each time its panel opens: for a panel outside the upgrade
// panel (a pad's build panel), which none of the upgrade panel's refreshes reach.

#include "platform/core/Behaviour.h"

#include <functional>

namespace omnibus {

class BuyButton;

/// Sits on the panel; the button is inside it.
class PriceOnOpen : public Behaviour {
 public:
  BuyButton* button = nullptr;    ///< [Limit: set before the panel first opens]
  std::function<double()> price;  ///< Money; the button keeps its price while this is empty.

  void OnEnable() override;
};

}  // namespace omnibus
