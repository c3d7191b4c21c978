#include "state/persistence/SaveDictionary.h"

#include "state/model/Rounding.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace omnibus {

namespace {

constexpr const char* kCityUnlocked = "CityUnlocked";

double Flag(bool value) { return value ? 1.0 : 0.0; }

/// IEEE narrowing (what the runtime does), without the undefined behaviour of converting a
/// value outside the float range: from FLT_MAX plus half its spacing up, the result is infinite.
float Narrow(double value) {
  constexpr double kMax = std::numeric_limits<float>::max();
  constexpr double kInfinityFrom = kMax + 0x1p103;
  const double magnitude = std::fabs(value);
  if (magnitude > kMax) {
    const float result = magnitude >= kInfinityFrom ? std::numeric_limits<float>::infinity()
                                                    : std::numeric_limits<float>::max();
    return value < 0 ? -result : result;
  }
  return static_cast<float>(value);
}

/// Reads keys out of one dictionary into a tree, remembering what had to be repaired.
class Reader {
 public:
  Reader(const SaveDictionary& dic, std::vector<std::string>& repairs) : repairs_(repairs) {
    index_.reserve(dic.size());
    for (const auto& [key, value] : dic) index_.emplace(key, value);
  }

  bool Has(std::string_view key) const { return index_.count(key) != 0; }

  double Raw(const std::string& key) const {
    auto found = index_.find(key);
    if (found == index_.end()) throw MissingSaveKeyError(key);
    return found->second;
  }

  void Bool(const std::string& key, bool& field) const { field = Raw(key) == 1; }

  void Int(const std::string& key, int& field) {
    const double value = Raw(key);
    if (!std::isfinite(value)) return Keep(key, value);
    field = ClampToInt(std::trunc(value));
  }

  void Float(const std::string& key, float& field) {
    const double value = Raw(key);
    const float narrowed = Narrow(value);
    if (!std::isfinite(narrowed)) return Keep(key, value);
    field = narrowed;
  }

  void Double(const std::string& key, double& field) {
    const double value = Raw(key);
    if (!std::isfinite(value)) return Keep(key, value);
    field = value;
  }

  int CountContaining(std::string_view text) const {
    int count = 0;
    for (const auto& [key, value] : index_) count += key.find(text) != std::string_view::npos;
    return count;
  }

 private:
  void Keep(const std::string& key, double value) {
    repairs_.push_back(key + " = " + std::to_string(value) +
                       " is not a usable number; keeping the new-game value");
  }

  std::unordered_map<std::string_view, double> index_;
  std::vector<std::string>& repairs_;
};

void RaiseToOne(int& level, const std::string& what, std::vector<std::string>& repairs) {
  if (level >= 1) return;
  repairs.push_back(what + " = " + std::to_string(level) + " is below 1; using 1");
  level = 1;
}

}  // namespace

MissingSaveKeyError::MissingSaveKeyError(const std::string& missing)
    : std::runtime_error("the save has no key \"" + missing + "\""), key(missing) {}

std::string CityKey(const char* prefix, std::size_t city) {
  return prefix + std::to_string(city) + "1";
}

SaveDictionary WriteDataToDictionary(const NewGameDataModel& data) {
  SaveDictionary dic;
  dic.reserve(10 + 17 * data.Cities.size());
  dic.emplace_back("Music", Flag(data.GameSettings.Music));
  dic.emplace_back("SFX", Flag(data.GameSettings.SoundFx));
  dic.emplace_back("Haptic", Flag(data.GameSettings.HapticFeedBack));
  dic.emplace_back("IsTutorialCompleted", Flag(data.Player.IsTutorialCompleted));
  dic.emplace_back("PlayerLevel", data.Player.Level);
  dic.emplace_back("PlayerProgress", data.Player.CurrentProgress);
  dic.emplace_back("ActiveCity", data.ActiveCityIndex);
  dic.emplace_back("ProfitBoostDuration", data.Boosts.ProfitBoostDuration);
  dic.emplace_back("CurrentBalance", data.CurrentBalance);
  dic.emplace_back("CurrentGemBalance", data.CurrentGemBalance);
  for (std::size_t i = 0; i < data.Cities.size(); ++i) {
    const NewCityModel& city = data.Cities[i];
    dic.emplace_back(CityKey(kCityUnlocked, i), Flag(city.IsUnlocked));
    dic.emplace_back(CityKey("CityStationType", i), city.Station.StationBuildingType);
    dic.emplace_back(CityKey("CityStationCapacityLevel", i), city.Station.StationCapacityLevel);
    dic.emplace_back(CityKey("CityStationCapacityMultiplier", i),
                     city.Station.CapacityMultiplier());
    dic.emplace_back(CityKey("CityStationAttractionLevel", i), city.People.DensityLevel);
    dic.emplace_back(CityKey("CityStationAttractionMultiplier", i), city.People.DensityMultiplier);
    dic.emplace_back(CityKey("CityBusTicketLevel", i), city.Bus.TicketLevel);
    dic.emplace_back(CityKey("CityBusTicketMultiplier", i), city.Bus.ProfitMultiplier);
    dic.emplace_back(CityKey("CityBusSpeedLevel", i), city.Bus.SpeedLevel);
    dic.emplace_back(CityKey("CityBusCapacityLevel", i), city.Bus.CapacityLevel);
    dic.emplace_back(CityKey("CityBuildingGasTank1Unlocked", i), Flag(city.GasTank1.IsUnlocked));
    dic.emplace_back(CityKey("CityBuildingGasTank2Unlocked", i), Flag(city.GasTank2.IsUnlocked));
    dic.emplace_back(CityKey("CityBuildingBankUnlocked", i), Flag(city.Bank.IsUnlocked));
    dic.emplace_back(CityKey("CityBuildingFoodStallUnlocked", i), Flag(city.FoodStall.IsUnlocked));
    dic.emplace_back(CityKey("CityBuildingBillboardUnlocked", i), Flag(city.Billboard.IsUnlocked));
    dic.emplace_back(CityKey("CityBuildingTreesUnlocked", i), Flag(city.Trees.IsUnlocked));
    dic.emplace_back(CityKey("CityBuildingDecorationsUnlocked", i),
                     Flag(city.Decorations.IsUnlocked));
  }
  return dic;
}

DictionaryReadResult ReadDictionaryOver(const SaveDictionary& dic, NewGameDataModel defaults,
                                        int playedCityIndex) {
  DictionaryReadResult result;
  result.data = std::move(defaults);
  Reader in(dic, result.repairs);
  NewGameDataModel& data = result.data;
  in.Bool("Music", data.GameSettings.Music);
  in.Bool("SFX", data.GameSettings.SoundFx);
  in.Bool("Haptic", data.GameSettings.HapticFeedBack);
  in.Bool("IsTutorialCompleted", data.Player.IsTutorialCompleted);
  in.Int("PlayerLevel", data.Player.Level);
  in.Float("PlayerProgress", data.Player.CurrentProgress);
  in.Int("ActiveCity", data.ActiveCityIndex);
  in.Float("ProfitBoostDuration", data.Boosts.ProfitBoostDuration);
  in.Double("CurrentBalance", data.CurrentBalance);
  if (in.Has("CurrentGemBalance")) {
    result.hasGemBalance = true;
    in.Int("CurrentGemBalance", data.CurrentGemBalance);
  }

  const int saved = in.CountContaining(kCityUnlocked);
  const int cities = std::min<int>(saved, static_cast<int>(data.Cities.size()));
  if (saved > cities) {
    result.repairs.push_back("the save has " + std::to_string(saved) + " cities; reading the first " +
                             std::to_string(cities));
  }
  for (int i = 0; i < cities; ++i) {
    NewCityModel& city = data.Cities[static_cast<std::size_t>(i)];
    const auto key = [i](const char* prefix) { return CityKey(prefix, static_cast<std::size_t>(i)); };
    in.Bool(key(kCityUnlocked), city.IsUnlocked);
    in.Int(key("CityStationType"), city.Station.StationBuildingType);
    in.Int(key("CityStationCapacityLevel"), city.Station.StationCapacityLevel);
    in.Int(key("CityStationAttractionLevel"), city.People.DensityLevel);
    in.Float(key("CityStationAttractionMultiplier"), city.People.DensityMultiplier);
    in.Int(key("CityBusTicketLevel"), city.Bus.TicketLevel);
    in.Float(key("CityBusTicketMultiplier"), city.Bus.ProfitMultiplier);
    in.Int(key("CityBusSpeedLevel"), city.Bus.SpeedLevel);
    in.Int(key("CityBusCapacityLevel"), city.Bus.CapacityLevel);
    in.Bool(key("CityBuildingGasTank1Unlocked"), city.GasTank1.IsUnlocked);
    in.Bool(key("CityBuildingGasTank2Unlocked"), city.GasTank2.IsUnlocked);
    in.Bool(key("CityBuildingBankUnlocked"), city.Bank.IsUnlocked);
    in.Bool(key("CityBuildingFoodStallUnlocked"), city.FoodStall.IsUnlocked);
    in.Bool(key("CityBuildingBillboardUnlocked"), city.Billboard.IsUnlocked);
    in.Bool(key("CityBuildingTreesUnlocked"), city.Trees.IsUnlocked);
    in.Bool(key("CityBuildingDecorationsUnlocked"), city.Decorations.IsUnlocked);
  }

  if (in.Has("ActiveQuestIndex")) {
    int quest = 0;
    const std::size_t before = result.repairs.size();
    in.Int("ActiveQuestIndex", quest);
    if (result.repairs.size() == before) {
      result.hasActiveQuest = true;
      result.activeQuest = quest;
    }
  }
  RepairInvariants(data, playedCityIndex, result.repairs);
  return result;
}

void RepairInvariants(NewGameDataModel& data, int playedCityIndex,
                      std::vector<std::string>& repairs) {
  const int count = static_cast<int>(data.Cities.size());
  if (count > 0 && (data.ActiveCityIndex < 0 || data.ActiveCityIndex >= count)) {
    const int repaired = playedCityIndex >= 0 && playedCityIndex < count
                             ? playedCityIndex
                             : std::clamp(data.ActiveCityIndex, 0, count - 1);
    repairs.push_back("ActiveCity = " + std::to_string(data.ActiveCityIndex) +
                      " is not a city; using " + std::to_string(repaired));
    data.ActiveCityIndex = repaired;
  }
  RaiseToOne(data.Player.Level, "PlayerLevel", repairs);
  for (std::size_t i = 0; i < data.Cities.size(); ++i) {
    NewCityModel& city = data.Cities[i];
    int& grade = city.Station.StationBuildingType;
    if (grade < 1 || grade > NewStationModel::kGradeCount) {
      const int repaired = std::clamp(grade, 1, NewStationModel::kGradeCount);
      repairs.push_back(CityKey("CityStationType", i) + " = " + std::to_string(grade) +
                        " is outside 1...6; using " + std::to_string(repaired));
      grade = repaired;
    }
    RaiseToOne(city.Station.StationCapacityLevel, CityKey("CityStationCapacityLevel", i), repairs);
    RaiseToOne(city.People.DensityLevel, CityKey("CityStationAttractionLevel", i), repairs);
    RaiseToOne(city.Bus.TicketLevel, CityKey("CityBusTicketLevel", i), repairs);
    RaiseToOne(city.Bus.SpeedLevel, CityKey("CityBusSpeedLevel", i), repairs);
    RaiseToOne(city.Bus.CapacityLevel, CityKey("CityBusCapacityLevel", i), repairs);
  }
}

}  // namespace omnibus
