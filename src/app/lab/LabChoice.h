#pragma once
// How the balance lab's player chooses what to buy next. Each strategy looks at what the upgrade
// sheet offers now and names the one purchase it is waiting for, or none when it would rather
// save; the player buys it as soon as the balance allows.

#include "app/lab/LabItems.h"

#include <optional>
#include <span>
#include <string_view>

namespace omnibus {

enum class LabStrategy : std::int32_t {
  Cheapest,  ///< The cheapest row on offer, whatever it does.
  Payback,   ///< The row that earns its price back soonest.
  Quests,    ///< What the active quest asks for; otherwise as Payback.
};

std::string_view StrategyName(LabStrategy strategy);
/// "cheapest", "payback" or "quests"; none for anything else.
std::optional<LabStrategy> StrategyNamed(std::string_view name);

/// A purchase on offer now: one row of the upgrade sheet (shown, not capped or built), or a few
/// purchases that add income only together, of which `item` is bought first: a few rows (a bus
/// seat earns nothing without a place in the station for its passenger), or a line's next few
/// levels.
struct LabOffer {
  LabItem item = LabItem::StationCapacity;
  double price = 0;  ///< Of `item`, as its purchase button shows it. Money.
  int rows = 1;      ///< Purchases bought together, rows or levels. [Limit: >= 1]
  double total = 0;  ///< Price of all of them. Money.
  double gain = 0;   ///< Income per second they add (IncomeGain). Money per second.
};

/// What the choice weighs besides the offers.
struct LabWallet {
  double balance = 0;  ///< Money.
  double income = 0;   ///< Money per second, the economy's rate now.
  /// What the player is saving for: the next city (infinite when there is none to buy).
  double goal = 0;
  /// The row the active quest asks for, when it is on offer (Quests only).
  std::optional<LabItem> questItem;
};

/// The offer the strategy waits for, as an index into `offers`; none to save for the goal.
///
/// Cheapest takes the single row of the lowest price. Payback takes the offer of the shortest
/// payback, total / gain, but only while that is shorter than the time the balance needs to
/// reach the goal without it, (goal - balance) / income: a purchase that pays for itself later
/// than that only delays the goal. Offers that add no income are never taken. Quests buys the
/// quest's row once it is affordable, and until then only what pays back before it could be, by
/// the same rule with the row's price as the goal.
std::optional<std::size_t> Choose(LabStrategy strategy, std::span<const LabOffer> offers, const LabWallet& wallet);

}  // namespace omnibus
