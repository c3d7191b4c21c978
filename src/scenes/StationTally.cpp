/*
 * Counts what happens in a running city from two sources. Observers on passengers and buses turn
 * the enabling and disabling of their objects into calls on the tally that `active` points to, and
 * a subscription to the balance turns its rises into tickets. Begin sets up both and End takes
 * both down. A passenger's wasInStation flag, read at that moment, decides which counter goes up.
 */
#include "scenes/StationTally.h"

#include "simulation/LiveCity.h"
#include "simulation/bus/BusMovement.h"
#include "simulation/passenger/SimpleNav.h"
#include "simulation/queue/QueueManager.h"

#include <algorithm>
#include <cmath>

namespace omnibus {

void StationTally::Begin() {
  // Ending first drops an earlier subscription, so a second Begin does not count each payment
  // twice. The counters are not cleared and go on from their old values.
  End();
  lastBalance_ = LiveEconomy().CurrentBalance;
  balanceToken_ = GameHandler::OnUpdateBalance.Subscribe([this] { OnBalance(); });
  active = this;
}

void StationTally::End() {
  if (balanceToken_ != 0) GameHandler::OnUpdateBalance.Unsubscribe(balanceToken_);
  balanceToken_ = 0;
  // Another tally may have begun since, and its place in play must survive this one's end or
  // destruction.
  if (active == this) active = nullptr;
}

StationTally::~StationTally() { End(); }

void StationTally::OnBalance() {
  if (GameHandler::instance == nullptr) return;
  const double balance = GameHandler::instance->CurrentBalance;
  const double paid = balance - lastBalance_;
  // Moved before the return below, so spending lowers the baseline too: a balance going 100, 60,
  // 75 counts one payment of 15.
  lastBalance_ = balance;
  if (paid <= 0) return;
  ++TicketsPaid;
  TicketsSum += paid;
  // The balance is a sum of doubles, so the difference is compared with the price to its
  // rounding only.
  const double price = LiveCity().Bus.TicketCurrentProfit();
  // The tolerance grows with the balance, as rounding does: 0.001 at a balance of 1,000,000, and
  // never less than 1e-9.
  if (std::abs(paid - price) > 1e-9 * std::max(balance, 1.0)) ++TicketsOffPrice;
}

void StationTally::OnPassengerEnabled(bool fromStation) {
  if (fromStation) {
    ++PassengersServed;
  } else {
    ++PassengersSpawned;
  }
}

void StationTally::OnPassengerDisabled(bool intoStation) {
  if (!intoStation) {
    ++PassengersBoarded;
    return;
  }
  ++PassengersEnteredStation;
  if (QueueManager::instance == nullptr) return;
  const int inside = static_cast<int>(QueueManager::instance->pedsInStationList.size());
  PeakStationCount = std::max(PeakStationCount, inside);
  if (inside > LiveCity().Station.StationCapacityCurrentVal()) ++StationOverfills;
}

void StationTally::OnBusEnabled(bool golden) {
  ++BusesDispatched;
  if (golden) ++GoldenBuses;
}

void PassengerTally::OnEnable() {
  const SimpleNav* nav = gameObject().GetComponent<SimpleNav>();
  if (StationTally::active != nullptr && nav != nullptr) StationTally::active->OnPassengerEnabled(nav->wasInStation);
}

void PassengerTally::OnDisable() {
  const SimpleNav* nav = gameObject().GetComponent<SimpleNav>();
  if (StationTally::active != nullptr && nav != nullptr) StationTally::active->OnPassengerDisabled(nav->wasInStation);
}

void BusTally::OnEnable() {
  const BusMovement* bus = gameObject().GetComponent<BusMovement>();
  if (StationTally::active != nullptr && bus != nullptr) StationTally::active->OnBusEnabled(bus->isGoldenBus);
}

}  // namespace omnibus
