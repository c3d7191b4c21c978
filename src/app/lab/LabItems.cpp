/*
 * Works out what purchases do to a city's income by making them on a copy of its record and
 * comparing the economy's formula before and after, so the caller's record stays as it was. The
 * gain of a set of items and the look ahead along one line both work this way. Fixed tables tie
 * the rows to their names, upgrade lines and quests.
 */
#include "app/lab/LabItems.h"

#include "progression/upgrades/UpgradeLines.h"
#include "state/economy/GameHandler.h"
#include "state/model/NewCityModel.h"

namespace omnibus {
namespace {

// Indexed by the value of LabItem, so the order must follow the enum.
constexpr std::array<std::string_view, kLabItemCount> kNames = {
    "StationCapacity", "BusTicket", "BusSpeed", "BusCapacity", "PeopleDensity", "QueueCapacity", "PeopleSpeed",
    "NextStation",     "GasTank",   "Bank",     "FoodStall",   "Billboard",     "Trees",         "Decorations",
};

std::optional<UpgradeLine> LineOf(LabItem item) {
  // The upgrade lines come first in LabItem, so a value past PeopleSpeed is a building. A new line
  // needs this bound and the table below changed together.
  if (item > LabItem::PeopleSpeed) return std::nullopt;
  constexpr std::array<UpgradeLine, 7> kLines = {UpgradeLine::StationCapacity, UpgradeLine::BusTicket,
                                                 UpgradeLine::BusSpeed,        UpgradeLine::BusCapacity,
                                                 UpgradeLine::PeopleDensity,   UpgradeLine::QueueCapacity,
                                                 UpgradeLine::PeopleSpeed};
  return kLines[static_cast<std::size_t>(item)];
}

/// Makes the purchase on `city`'s record as the upgrade actions do.
void Buy(LabItem item, NewCityModel& city) {
  switch (item) {
    case LabItem::StationCapacity: return RaiseLevel(UpgradeLine::StationCapacity, city);
    case LabItem::BusTicket: return RaiseLevel(UpgradeLine::BusTicket, city);
    case LabItem::BusSpeed: return RaiseLevel(UpgradeLine::BusSpeed, city);
    case LabItem::BusCapacity: return RaiseLevel(UpgradeLine::BusCapacity, city);
    case LabItem::PeopleDensity: return RaiseLevel(UpgradeLine::PeopleDensity, city);
    case LabItem::QueueCapacity: return RaiseLevel(UpgradeLine::QueueCapacity, city);
    case LabItem::PeopleSpeed: return RaiseLevel(UpgradeLine::PeopleSpeed, city);
    case LabItem::NextStation: return RecordBuilding(CityBuilding::NextStation, city);
    case LabItem::GasTank:
      // One row sells both tanks: the purchase goes to the second once the first is unlocked.
      return RecordBuilding(city.GasTank1.IsUnlocked ? CityBuilding::GasTank2 : CityBuilding::GasTank1, city);
    case LabItem::Bank: return RecordBuilding(CityBuilding::Bank, city);
    case LabItem::FoodStall: return RecordBuilding(CityBuilding::FoodStall, city);
    case LabItem::Billboard: return RecordBuilding(CityBuilding::Billboard, city);
    case LabItem::Trees: return RecordBuilding(CityBuilding::Trees, city);
    case LabItem::Decorations: return RecordBuilding(CityBuilding::Decorations, city);
  }
}

}  // namespace

std::string_view LabItemName(LabItem item) { return kNames[static_cast<std::size_t>(item)]; }

double IncomeGain(LabItem item, const NewCityModel& city) { return IncomeGain(std::span(&item, 1), city); }

double IncomeGain(std::span<const LabItem> items, const NewCityModel& city) {
  NewCityModel ahead = city;
  // The purchases pile up on one copy, so items that earn only together show their joint gain, and
  // an item listed twice is bought twice.
  for (const LabItem item : items) Buy(item, ahead);
  return GameHandler::ProfitPerSecondOf(ahead) - GameHandler::ProfitPerSecondOf(city);
}

std::optional<LevelRun> NextEarningLevels(LabItem item, const NewCityModel& city, int mostLevels) {
  const std::optional<UpgradeLine> line = LineOf(item);
  if (!line) return std::nullopt;
  const double income = GameHandler::ProfitPerSecondOf(city);
  NewCityModel ahead = city;
  LevelRun run;
  while (run.levels < mostLevels && !IsAtCap(*line, ahead)) {
    // The price is read before the level is raised, as it is the cost of the level about to be
    // bought. If two levels add nothing and the third does, the run ends with 3 levels, the sum of
    // their three prices and the gain of all three.
    run.total += NextLevelCost(*line, ahead);
    RaiseLevel(*line, ahead);
    ++run.levels;
    run.gain = GameHandler::ProfitPerSecondOf(ahead) - income;
    if (run.gain > 0) break;
  }
  // A first level that earns by itself gives no run: the row's single offer already stands for it.
  if (run.levels < 2 || !(run.gain > 0)) return std::nullopt;
  return run;
}

std::optional<LabItem> ItemForQuest(int questId) {
  using enum LabItem;
  switch (questId) {
    case 0: case 12: case 21: return StationCapacity;
    case 1: case 13: case 22: return BusCapacity;
    case 2: case 10: case 18: case 27: return PeopleDensity;
    case 3: case 16: case 26: return BusSpeed;
    case 4: case 14: case 20: return BusTicket;
    case 6: case 9: return GasTank;
    case 7: return NextStation;
    case 8: return Bank;
    case 15: return FoodStall;
    case 24: return Billboard;
    case 25: return Trees;
    case 29: return Decorations;
    default: return std::nullopt;  // served passengers (5, 11, 17, 23, 28), income (19), the end (30)
  }
}

}  // namespace omnibus
