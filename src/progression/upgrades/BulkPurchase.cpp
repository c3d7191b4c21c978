#include "progression/upgrades/BulkPurchase.h"

#include "progression/upgrades/UpgradesManager.h"
#include "simulation/LiveCity.h"

namespace omnibus {

void BulkPurchase::Select(Amount amount) {
  selected = amount;
  OnSelectionChanged.Raise();
}

BulkPurchase::Plan BulkPurchase::PlanLevels(UpgradeLine line, Amount amount, const NewCityModel& city,
                                            double balance) {
  // Priced on a copy: the live record changes only through the actions.
  NewCityModel ahead = city;
  const int most = amount == Amount::One ? 1 : (amount == Amount::Ten ? kTen : kMostLevels);
  Plan plan;
  while (plan.levels < most && !IsAtCap(line, ahead)) {
    const double price = NextLevelCost(line, ahead);
    if (amount == Amount::Max && plan.levels > 0 && plan.total + price > balance) break;
    plan.total += price;
    ++plan.levels;
    RaiseLevel(line, ahead);
  }
  if (plan.levels == 0) plan.total = NextLevelCost(line, city);
  return plan;
}

void BulkPurchase::ShowPrice() {
  if (button == nullptr) return;
  button->SetAmount(PlanLevels(line, selected, UpgradesManager::ActiveCity(), LiveEconomy().CurrentBalance).total);
}

void BulkPurchase::BuyInSteps(BuyButton& buyButton) {
  if (!LiveEconomy().CanBuy(buyButton._amount)) {
    buyButton.UpdateState();
    return;
  }
  const int most = selected == Amount::Ten ? kTen : kMostLevels;
  for (int bought = 0; bought < most; ++bought) {
    const NewCityModel& city = UpgradesManager::ActiveCity();
    if (IsAtCap(line, city) || !buyButton.Buy(NextLevelCost(line, city))) break;
  }
}

void BulkPurchase::Awake() {
  button = gameObject().GetComponent<BuyButton>();
  if (button != nullptr) button->steps = this;
}

void BulkPurchase::OnEnable() {
  selectionChanged_ = Subscription(OnSelectionChanged, [this] { ShowPrice(); });
  balanceChanged_ = Subscription(GameHandler::OnUpdateBalance, [this] {
    if (selected == Amount::Max) ShowPrice();
  });
  if (selected != Amount::One) ShowPrice();
}

void BulkPurchase::OnDisable() {
  selectionChanged_.Reset();
  balanceChanged_.Reset();
}

void BulkPurchase::OnDestroy() {
  if (button != nullptr && button->steps == this) button->steps = nullptr;
}

}  // namespace omnibus
