#pragma once
// A city played headless in a throw-away data folder, with handles on its buses and passengers.

#include "platform/TempFolder.h"
#include "platform/core/GameObject.h"
#include "platform/storage/DataFolder.h"
#include "scenes/CityRun.h"
#include "simulation/LiveCity.h"
#include "simulation/bus/BusManager.h"
#include "simulation/bus/BusMovement.h"
#include "simulation/crowd/CrowdManager.h"
#include "simulation/crowd/PeopleSpawner.h"
#include "simulation/passenger/SimpleNav.h"

#include <cmath>
#include <memory>
#include <vector>

namespace omnibus::testing {

/// Settings of a run with `seed` and nothing else changed.
inline CityRunSettings Seeded(std::uint32_t seed) {
  CityRunSettings settings;
  settings.seed = seed;
  return settings;
}

/// Passengers arriving faster than the buses carry them away, fast buses, the golden bus and
/// rush hour: every pool in play.
inline CityRunSettings BusyCity() {
  CityRunSettings settings = Seeded(21);
  settings.rushHour = true;
  settings.goldenBus = true;
  settings.adjust = [](NewGameDataModel& data) {
    NewCityModel& city = data.ActiveCity();
    city.People.DensityLevel = 150;
    city.People.SpeedLevel = 40;
    city.Bus.SpeedLevel = 80;
  };
  return settings;
}

struct CityPlay {
  test::TempFolder folder;
  std::unique_ptr<CityRun> run;

  explicit CityPlay(const CityRunSettings& settings = {}) {
    DataFolder::SetOverride(folder.Path());
    run = std::make_unique<CityRun>(settings);
  }
  ~CityPlay() {
    run.reset();
    DataFolder::SetOverride({});
  }

  /// Frames of real time, at 60 a second.
  void Seconds(double realSeconds) { run->Frames(std::llround(realSeconds * 60)); }
  const StationTally& tally() const { return run->tally(); }

  static std::vector<BusMovement*> Buses() {
    std::vector<BusMovement*> buses;
    for (GameObject* bus : BusManager::instance->BusPool) buses.push_back(bus->GetComponent<BusMovement>());
    buses.push_back(BusManager::instance->GoldenBus->GetComponent<BusMovement>());
    return buses;
  }
  static std::vector<SimpleNav*> Passengers() {
    std::vector<SimpleNav*> passengers;
    for (PeopleSpawner* spawner : CrowdManager::instance->Spawners) {
      for (GameObject* person : spawner->peoplePool) passengers.push_back(person->GetComponent<SimpleNav>());
    }
    return passengers;
  }
};

}  // namespace omnibus::testing
