#pragma once
// Counts what happens in a running city, for the headless runner, the scenario tests and the
// benchmark: passengers spawned, entering the station, called out and boarding, buses sent, and
// every ticket paid. The passengers and buses carry small observers that report to the tally
// in play; while none is in play they do nothing.

#include "platform/core/Behaviour.h"
#include "platform/events/Notification.h"

namespace omnibus {

class StationTally {
 public:
  int PassengersSpawned = 0;         ///< Passengers sent from a spawner towards the waiting area.
  int PassengersEnteredStation = 0;  ///< Passengers who walked into the station.
  int PassengersServed = 0;          ///< Passengers called out of the station to a bus.
  int PassengersBoarded = 0;         ///< Passengers who got on a bus.
  int BusesDispatched = 0;           ///< Buses sent onto the route, the golden bus included.
  int GoldenBuses = 0;
  int TicketsPaid = 0;               ///< Rises of the balance; in a city with no other income, tickets.
  double TicketsSum = 0;             ///< Money.
  /// Tickets whose amount was not the line's ticket price at the moment they were paid.
  int TicketsOffPrice = 0;
  int PeakStationCount = 0;          ///< Most passengers inside the station at once.
  int StationOverfills = 0;          ///< Entries that took the station above its capacity.

  /// The tally in play, if any.
  static inline StationTally* active = nullptr;

  /// Starts counting: becomes the tally in play and listens to the balance, which must already
  /// be held by a live economy core (the city scene is built).
  void Begin();
  /// Stops counting; also done on destruction.
  void End();
  ~StationTally();

  void OnPassengerEnabled(bool fromStation);
  void OnPassengerDisabled(bool intoStation);
  void OnBusEnabled(bool golden);

 private:
  void OnBalance();

  Notification::Token balanceToken_ = 0;
  double lastBalance_ = 0;
};

/// Rides on a passenger beside its SimpleNav and reports its comings and goings.
class PassengerTally : public Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

/// Rides on a bus beside its BusMovement and reports each dispatch.
class BusTally : public Behaviour {
 public:
  void OnEnable() override;
};

}  // namespace omnibus
