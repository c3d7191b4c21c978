#pragma once
// What the upgrade sheet sells, as the balance lab sees it: each row's purchase button, what a
// purchase does to the city's income by the economy's own formula, and which row a quest of the
// chain asks for.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace omnibus {

struct NewCityModel;

/// The rows of the upgrade sheet, top to bottom: the upgrade lines, then the buildings.
enum class LabItem : std::int32_t {
  StationCapacity,
  BusTicket,
  BusSpeed,
  BusCapacity,
  PeopleDensity,
  QueueCapacity,
  PeopleSpeed,
  NextStation,
  GasTank,
  Bank,
  FoodStall,
  Billboard,
  Trees,
  Decorations,
};
inline constexpr std::size_t kLabItemCount = 14;

/// The row's name: its purchase button is "<name>BuyButton".
std::string_view LabItemName(LabItem item);

/// Income per second that buying the item once more would add to `city`, from the economy's
/// formula (GameHandler::ProfitPerSecondOf) on a copy of the record with the purchase made;
/// 0 for a purchase that adds nothing to it (the gas tanks, the bank, the food stall, a capped
/// line). Needs the live game-state tree. Money per second.
double IncomeGain(LabItem item, const NewCityModel& city);
/// The same for buying each of `items` once more, all together.
double IncomeGain(std::span<const LabItem> items, const NewCityModel& city);

/// The next levels of an upgrade line bought one after another: the fewest of them, up to
/// `mostLevels`, that add income (one level of the attraction adds a fraction of a passenger to
/// a bus trip, which the formula counts only once it makes a whole one), with their prices by
/// the line's formula. None for a building, or when that many levels still add nothing.
struct LevelRun {
  int levels = 0;    ///< [Limit: 2 to mostLevels]
  double total = 0;  ///< Money.
  double gain = 0;   ///< Money per second.
};
std::optional<LevelRun> NextEarningLevels(LabItem item, const NewCityModel& city, int mostLevels);

/// The row whose purchases the quest at `questId` of a city's chain waits for; none for the
/// quests that wait for passengers served, for income, and for the end of the chain.
std::optional<LabItem> ItemForQuest(int questId);

}  // namespace omnibus
