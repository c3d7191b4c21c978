#pragma once
// The nine city scenes: one builder, fed by the city's row of the look table (CityLooks.h) and
// the shared plan (CityLayout.h).
//
// Pool sizes. A passenger is in the world from its spawn until it boards: the walk to the
// waiting area (about 20 units, 3.5 s at the top walking speed of 6), the walk in (about 1 s),
// its time inside the station (at most one bus cycle, 75 / 15 = 5 s at the top bus speed) and
// the run to the bus (well under 1 s): about 10 s. Keeping up with the top attraction rate of
// 2000 a minute would take about 330 passengers, half of them a busload waiting inside the
// station, switched off and costing nothing. But every passenger the station cannot take yet
// stands in the waiting area as a walker of the crowd, and early in a game that is most of the
// pool, since spawning outpaces the buses. So the frame cost bounds the pools: 3 spawners x 40
// keep up with rate x time in the world up to about 120 / 10 s = 720 passengers a minute. These
// are the pools a new station starts with; PassengerPool grows them with the station and the bus
// capacity, keeping the walkers' share fixed.

#include "platform/core/World.h"

namespace omnibus {

struct CityScenePools {
  static constexpr int kSpawners = 3;
  static constexpr int kPassengersPerSpawner = 40;
  static constexpr int kBuses = 4;          ///< Never more than three are on the road at once.
  static constexpr int kPedestrians = 8;
  static constexpr int kTrafficCars = 6;
};

/// Builds city `cityIndex`'s scene into `world`: what the build list runs for index
/// cityIndex + 1. The economy core comes first and the persistence singleton second, so the
/// game is loaded (with the balance handed to the economy core) before anything reads it.
/// Throws std::out_of_range for a city that is not in the look table.
void BuildCityScene(World& world, int cityIndex);

}  // namespace omnibus
