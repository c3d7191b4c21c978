#pragma once
// One choice of the upgrade panel's ×1 / ×10 / MAX selector: a click selects it for every line,
// and it is drawn lit while it is the selection.

#include "platform/core/Behaviour.h"
#include "platform/core/Colour.h"
#include "platform/events/Subscription.h"
#include "progression/upgrades/BulkPurchase.h"

namespace omnibus {

class Image;

/// Needs a Button on its own object.
class BulkChoice : public Behaviour {
 public:
  BulkPurchase::Amount amount = BulkPurchase::Amount::One;
  Image* image = nullptr;  ///< Coloured by the selection. [Limit: set before the object is first active]
  Colour selectedColor;
  Colour idleColor;

  /// Listens to the button: a click selects `amount`.
  void Start() override;
  /// Follows the selection.
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show();

  Subscription selectionChanged_;
};

}  // namespace omnibus
