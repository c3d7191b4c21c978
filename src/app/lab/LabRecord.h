#pragma once
// What the balance lab saw of one game, city by city, and its lab.json form. Times are game
// seconds since the game started (the first loading screen included); money in the game's units.

#include "app/lab/LabChoice.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace omnibus {

/// The game at one moment, taken about once a game minute.
struct LabSample {
  double seconds = 0;
  double balance = 0;
  double incomePerMinute = 0;  ///< The economy's rate, as the income counter shows it.
  /// Money that arrived since the sample before, per minute, rewards the lab collected left out:
  /// what the passengers actually paid.
  double earnedPerMinute = 0;
  int level = 0;
};

struct LabLevelUp {
  double seconds = 0;
  int level = 0;  ///< The level reached.
};

/// One city from the arrival to leaving it (or the end of the run).
struct LabCity {
  int number = 0;  ///< 1 to 9: the city's index + 1.
  std::string name;
  double arrivalSeconds = 0;
  double arrivalBalance = 0;
  int arrivalLevel = 0;
  int arrivalGems = 0;
  double endSeconds = 0;  ///< When the lab left it, or the run ended in it.
  int endLevel = 0;
  int endGems = 0;
  double wallSeconds = 0;  ///< Wall time the lab spent in it: its share of the run's speed.
  int questsClaimed = 0;
  int purchases = 0;  ///< Clicks on a purchase button that bought.
  std::array<int, kLabItemCount> bought{};  ///< Those purchases by row (LabItem).
  std::vector<LabLevelUp> levelUps;
  std::vector<LabSample> samples;
};

struct LabRecord {
  LabStrategy strategy = LabStrategy::Payback;
  std::uint32_t seed = 1;
  int untilCity = 9;
  double hours = 0;  ///< The run's cap of game time. Hours.
  std::vector<LabCity> cities;
  double gameSeconds = 0;
  double wallSeconds = 0;
  /// "arrived" (in the city asked for), "hours" (the cap was reached), "interrupted" (Ctrl-C),
  /// or "stuck: <why>".
  std::string ending;
};

nlohmann::ordered_json ToJson(const LabRecord& record);

}  // namespace omnibus
