/*
 * Picks the purchase to wait for out of the offers, by one rule per strategy and with no state
 * kept between calls. The quest strategy falls back on the payback rule twice: with the wallet's
 * goal when no quest row is on offer, and with the row's own price as the goal while that row is
 * too dear.
 */
#include "app/lab/LabChoice.h"

#include <array>
#include <limits>

namespace omnibus {
namespace {

constexpr double kNever = std::numeric_limits<double>::infinity();

constexpr std::array<std::string_view, 3> kNames = {"cheapest", "payback", "quests"};

std::optional<std::size_t> Cheapest(std::span<const LabOffer> offers) {
  std::optional<std::size_t> best;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    if (offers[i].rows == 1 && (!best || offers[i].price < offers[*best].price)) best = i;
  }
  return best;
}

/// Seconds until the balance reaches `goal` at `income` without buying anything.
double SecondsToGoal(double balance, double income, double goal) {
  if (balance >= goal) return 0;
  return income > 0 ? (goal - balance) / income : kNever;
}

std::optional<std::size_t> Payback(std::span<const LabOffer> offers, double balance, double income, double goal) {
  std::optional<std::size_t> best;
  double shortest = kNever;
  for (std::size_t i = 0; i < offers.size(); ++i) {
    if (!(offers[i].gain > 0)) continue;
    const double payback = offers[i].total / offers[i].gain;
    if (payback < shortest) {
      shortest = payback;
      best = i;
    }
  }
  // A total of 300 and a gain of 2 pay back in 150 s. At balance 100 and income 5, a goal of 1000
  // is 180 s away, so the offer is taken; a goal of 800 is 140 s away, so the player saves.
  if (best && shortest < SecondsToGoal(balance, income, goal)) return best;
  return std::nullopt;
}

}  // namespace

std::string_view StrategyName(LabStrategy strategy) { return kNames[static_cast<std::size_t>(strategy)]; }

std::optional<LabStrategy> StrategyNamed(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<LabStrategy>(i);
  }
  return std::nullopt;
}

std::optional<std::size_t> Choose(LabStrategy strategy, std::span<const LabOffer> offers, const LabWallet& wallet) {
  switch (strategy) {
    case LabStrategy::Cheapest:
      return Cheapest(offers);
    case LabStrategy::Payback:
      return Payback(offers, wallet.balance, wallet.income, wallet.goal);
    case LabStrategy::Quests:
      for (std::size_t i = 0; wallet.questItem && i < offers.size(); ++i) {
        // Bundles that begin with the quest's item are passed over; only its single row counts.
        if (offers[i].item != *wallet.questItem || offers[i].rows != 1) continue;
        if (offers[i].price <= wallet.balance) return i;
        const std::optional<std::size_t> meanwhile = Payback(offers, wallet.balance, wallet.income, offers[i].price);
        return meanwhile ? meanwhile : i;
      }
      return Payback(offers, wallet.balance, wallet.income, wallet.goal);
  }
  return std::nullopt;
}

}  // namespace omnibus
