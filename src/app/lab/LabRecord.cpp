/*
 * Converts a finished or partial LabRecord to JSON, one object for the run with its cities nested
 * in record order. The public ToJson calls the overload for a single city, which builds its lists
 * first and then the object around them. The ordered JSON type keeps keys in the order written
 * here, so that order is also the order in the output. Hours and speeds are derived on the way
 * from the stored seconds.
 */
#include "app/lab/LabRecord.h"

namespace omnibus {
namespace {

constexpr double kSecondsPerHour = 3600;

nlohmann::ordered_json ToJson(const LabCity& city) {
  // Made an array explicitly, because a default JSON value is null and a city without level-ups
  // should give an empty list.
  nlohmann::ordered_json levelUps = nlohmann::ordered_json::array();
  for (const LabLevelUp& up : city.levelUps) levelUps.push_back({{"seconds", up.seconds}, {"level", up.level}});
  nlohmann::ordered_json samples = nlohmann::ordered_json::array();
  for (const LabSample& s : city.samples) {
    samples.push_back({{"seconds", s.seconds},
                       {"balance", s.balance},
                       {"incomePerMinute", s.incomePerMinute},
                       {"earnedPerMinute", s.earnedPerMinute},
                       {"level", s.level}});
  }
  nlohmann::ordered_json bought = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < kLabItemCount; ++i) {
    // Items never bought are left out. The index doubles as the LabItem value, so the enum must
    // run from 0 without gaps, and the names must differ or one count would overwrite another.
    if (city.bought[i] > 0) bought[std::string(LabItemName(static_cast<LabItem>(i)))] = city.bought[i];
  }
  // Arrival at 3600 and end at 10800 seconds give 2 hoursSpent; with 60 wall seconds the speed is
  // 120. Without wall time the speed is 0, which avoids a division by zero.
  return {{"city", city.number},
          {"name", city.name},
          {"arrivalSeconds", city.arrivalSeconds},
          {"arrivalHours", city.arrivalSeconds / kSecondsPerHour},
          {"arrivalBalance", city.arrivalBalance},
          {"arrivalLevel", city.arrivalLevel},
          {"arrivalGems", city.arrivalGems},
          {"endSeconds", city.endSeconds},
          {"hoursSpent", (city.endSeconds - city.arrivalSeconds) / kSecondsPerHour},
          {"gameSecondsPerWallSecond",
           city.wallSeconds > 0 ? (city.endSeconds - city.arrivalSeconds) / city.wallSeconds : 0.0},
          {"endLevel", city.endLevel},
          {"endGems", city.endGems},
          {"questsClaimed", city.questsClaimed},
          {"purchases", city.purchases},
          {"bought", std::move(bought)},
          {"levelUps", std::move(levelUps)},
          {"samples", std::move(samples)}};
}

}  // namespace

nlohmann::ordered_json ToJson(const LabRecord& record) {
  nlohmann::ordered_json cities = nlohmann::ordered_json::array();
  for (const LabCity& city : record.cities) cities.push_back(ToJson(city));
  return {{"strategy", StrategyName(record.strategy)},
          {"seed", record.seed},
          {"untilCity", record.untilCity},
          {"hoursCap", record.hours},
          {"ending", record.ending},
          {"gameSeconds", record.gameSeconds},
          {"gameHours", record.gameSeconds / kSecondsPerHour},
          {"wallSeconds", record.wallSeconds},
          {"gameSecondsPerWallSecond", record.wallSeconds > 0 ? record.gameSeconds / record.wallSeconds : 0.0},
          {"cities", std::move(cities)}};
}

}  // namespace omnibus
