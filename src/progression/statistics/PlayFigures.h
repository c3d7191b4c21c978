#pragma once
// The player's figures as one record, and the one line of text the preference store keeps them
// in: a single key, so that storing every figure replaces the preference file once.

#include <cstdint>
#include <string>
#include <string_view>

namespace omnibus {

/// What the statistics panel shows. Every figure only grows, except those of "this city", which
/// start again at 0 when the player moves to another city, and the level.
struct PlayFigures {
  double timePlayed = 0;               ///< Real seconds the game ran with the focus. [Limit: >= 0]
  int city = -1;                       ///< The city (index) "this city" means; -1 before any.
  std::int64_t passengersCity = 0;     ///< Passengers who paid a ticket in `city`.
  std::int64_t passengersAll = 0;      ///< Passengers who paid a ticket, in every city.
  double ticketsCity = 0;              ///< Money from the tickets of `city`.
  double ticketsAll = 0;               ///< Money from every ticket.
  double bestIncomePerMinute = 0;      ///< Highest income per minute (boost included) seen. Money.
  int level = 0;                       ///< The player's level now; the save holds it, not this record.
  int bestLevel = 0;                   ///< Highest level seen.
  int citiesReached = 0;               ///< The furthest city played, counted from 1.
  std::int64_t advertsWatched = 0;     ///< Rewarded videos watched to the end.
  double offlineCollected = 0;         ///< Money: offline earnings that reached the balance.

  bool operator==(const PlayFigures&) const = default;
};

/// The figures as stored: "name=value" pairs separated by spaces, numbers in their shortest
/// exact form ("timePlayed=754.25 city=0 passengersCity=31 …"). `level` is not written.
std::string StoredFigures(const PlayFigures& figures);

/// The figures of a stored line. Pairs with an unknown name are skipped and a missing, damaged,
/// negative or non-finite value reads as the figure's default, so a hand-edited or truncated
/// line loses only what it spoiled. Never throws.
PlayFigures ReadStoredFigures(std::string_view stored);

}  // namespace omnibus
