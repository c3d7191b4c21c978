#include "progression/upgrades/BulkPurchase.h"

#include "progression/upgrades/UpgradesManager.h"
#include "simulation/LiveCity.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace omnibus {

void BulkPurchase::Select(Amount amount) {
  selected = amount;
  OnSelectionChanged.Raise();
}

BulkPurchase::Plan BulkPurchase::PlanLevels(UpgradeLine line, Amount amount, const NewCityModel& city,
                                            double balance) {
  if (amount == Amount::One) return {IsAtCap(line, city) ? 0 : 1, NextLevelCost(line, city)};
  // Priced on a copy: the live record changes only through the actions.
  NewCityModel ahead = city;
  const int most = amount == Amount::Ten ? kTen : kMostLevels;
  Plan plan;
  // The balance as the charges, one after another, would leave it.
  double remaining = balance;
  bool affordable = true;
  while (plan.levels < most && !IsAtCap(line, ahead)) {
    const double price = NextLevelCost(line, ahead);
    const bool paid = price <= remaining;
    if (amount == Amount::Max && plan.levels > 0 && !paid) break;
    if (paid) {
      remaining = std::max(remaining - price, 0.0);
    } else {
      affordable = false;
    }
    plan.total += price;
    ++plan.levels;
    RaiseLevel(line, ahead);
  }
  if (plan.levels == 0) return {0, NextLevelCost(line, city)};
  // The sum can differ from those charges by a rounding step; nudged by at most that, the total
  // is affordable exactly when the charges are.
  plan.total = affordable ? std::min(plan.total, balance)
                          : std::max(plan.total, std::nextafter(balance, std::numeric_limits<double>::infinity()));
  return plan;
}

void BulkPurchase::ShowPrice() {
  if (button == nullptr || pricesHeld_) return;
  button->SetAmount(PlanLevels(line, selected, UpgradesManager::ActiveCity(), LiveEconomy().CurrentBalance).total);
}

void BulkPurchase::BuyInSteps(BuyButton& buyButton) {
  const GameHandler& economy = LiveEconomy();
  const Plan plan = PlanLevels(line, selected, UpgradesManager::ActiveCity(), economy.CurrentBalance);
  if (plan.levels == 0 || !economy.CanBuy(plan.total)) {
    buyButton.UpdateState();
    return;
  }
  {
    // Every level refreshes the panel; the totals, which only the last refresh shows, wait.
    struct Hold {
      Hold() { pricesHeld_ = true; }
      ~Hold() { pricesHeld_ = false; }
    } hold;
    for (int bought = 0; bought < plan.levels; ++bought) {
      const NewCityModel& city = UpgradesManager::ActiveCity();
      if (IsAtCap(line, city) || !buyButton.Buy(NextLevelCost(line, city))) break;
    }
  }
  if (UpgradesManager::instance != nullptr) {
    UpgradesManager::instance->UpdateCosts();
  } else {
    ShowPrice();
  }
}

void BulkPurchase::Awake() {
  button = gameObject().GetComponent<BuyButton>();
  if (button != nullptr) button->steps = this;
}

void BulkPurchase::OnEnable() {
  selectionChanged_ = Subscription(OnSelectionChanged, [this] { ShowPrice(); });
  balanceChanged_ = Subscription(GameHandler::OnUpdateBalance, [this] {
    if (selected != Amount::One) ShowPrice();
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
