/*
 * Calls the price function on each enable and passes the result to the button.
 */
#include "shell/widgets/PriceOnOpen.h"

#include "progression/purchase/BuyButton.h"

namespace omnibus {

void PriceOnOpen::OnEnable() {
  if (price) button->SetAmount(price());
}

}  // namespace omnibus
