#pragma once
// The upgrade panel's ×1 / ×10 / MAX selector. Beside an upgrade line's BuyButton, it shows the
// total price of the levels the selection would buy (×10: the next ten, or up to the cap; MAX:
// as many as the balance affords, at least one) and turns a click into purchases of one level
// each through BuyButton::Buy, so every level is charged and runs its action, events and
// refreshes as a single click does. It stops at the cap or when the money runs out. At ×1 the
// button behaves exactly as it does alone.

#include "platform/core/Behaviour.h"
#include "platform/events/Notification.h"
#include "platform/events/Subscription.h"
#include "progression/purchase/BuyButton.h"
#include "progression/upgrades/UpgradeLines.h"

#include <cstdint>

namespace omnibus {

/// Sits on the same object as the line's BuyButton, which it finds when created.
class BulkPurchase : public Behaviour, public StepwisePurchase {
 public:
  enum class Amount : std::int32_t { One = 0, Ten = 1, Max = 2 };

  static constexpr int kTen = 10;
  /// The most levels one price or one click looks at, so that a line priced at nothing cannot
  /// hold a click for ever.
  static constexpr int kMostLevels = 1000;

  /// The panel's selection, shared by every line.
  static inline Amount selected = Amount::One;
  /// Raised by Select.
  static inline Notification OnSelectionChanged;
  /// Sets the selection; every line shows its new price.
  static void Select(Amount amount);

  struct Plan {
    int levels = 0;    ///< Levels the selection buys. [Limit: 0 (at the cap) to kMostLevels]
    /// Their price (the next level's when there are none), affordable (GameHandler::CanBuy)
    /// exactly when their charges one after another are. Money.
    double total = 0;
  };
  /// What `amount` would buy of `line` from `city` with `balance`, priced on a copy of the record.
  /// MAX counts at least one level below the cap, affordable or not; ×1 is the next level's price.
  static Plan PlanLevels(UpgradeLine line, Amount amount, const NewCityModel& city, double balance);

  UpgradeLine line = UpgradeLine::StationCapacity;
  BuyButton* button = nullptr;  ///< The BuyButton on the same object; empty once it is removed.

  /// Writes the selection's total into the button (at ×1 the next level's price).
  void ShowPrice();

  bool BuysInSteps() const override { return selected != Amount::One; }
  /// Nothing is bought when the shown total is not affordable (the click only refreshes).
  void BuyInSteps(BuyButton& buyButton) override;
  /// Leaves the line unpriced from now on.
  void ButtonDestroyed() override { button = nullptr; }

  void Awake() override;
  /// Follows the selection, and at ×10 and MAX the balance.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  /// While a click buys its levels, totals are left for the refresh after the last one.
  static inline bool pricesHeld_ = false;

  Subscription balanceChanged_;
  Subscription selectionChanged_;
};

}  // namespace omnibus
