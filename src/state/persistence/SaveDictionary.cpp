#include "state/persistence/SaveDictionary.h"

#include "state/model/Rounding.h"
#include "state/savefile/KeySet.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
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

/// Composes per-city keys in place, so building one costs no allocation.
class CityKeyBuffer {
 public:
  /// Prefix, the city's decimal index, then "1"; valid until the next call.
  template <std::size_t N>
  std::string_view Set(const char (&prefix)[N], std::size_t city) {
    static_assert(N - 1 <= kMaxPrefix, "a city key prefix longer than the buffer holds");
    std::memcpy(text_, prefix, N - 1);
    char* end = std::to_chars(text_ + N - 1, text_ + sizeof text_ - 1, city).ptr;
    *end++ = '1';
    return {text_, static_cast<std::size_t>(end - text_)};
  }

 private:
  static constexpr std::size_t kMaxPrefix = 40;
  char text_[kMaxPrefix + 20 + 1];  // the digits of any size_t and the "1"
};

/// Keys the writer stores but the reader derives instead of reading.
constexpr const char* kDerivedPrefixes[] = {"CityStationCapacityMultiplier"};

/// Whether `key` is a derived prefix followed by digits only. No key the reader asks for has that
/// form: its per-city keys end in a prefix of letters (never a derived one) and then digits.
bool IsDerivedKey(std::string_view key) {
  for (std::string_view prefix : kDerivedPrefixes) {
    if (key.size() > prefix.size() && key.starts_with(prefix) &&
        key.find_first_not_of("0123456789", prefix.size()) == std::string_view::npos) {
      return true;
    }
  }
  return false;
}

/// Reads keys out of one dictionary into a tree, remembering what had to be repaired. Each key
/// is taken at most once (asked for with Has first at most), which the lookup below relies on.
class Reader {
 public:
  Reader(const SaveDictionary& dic, std::vector<std::string>& repairs) : dic_(dic), repairs_(repairs) {}

  bool Has(std::string_view key) { return Find(key, false) != nullptr; }

  double Raw(std::string_view key) {
    const double* value = Find(key, true);
    if (value == nullptr) throw MissingSaveKeyError(std::string(key));
    return *value;
  }

  void Bool(std::string_view key, bool& field) { field = Raw(key) == 1; }

  void Int(std::string_view key, int& field) {
    const double value = Raw(key);
    if (!std::isfinite(value)) return Keep(key, value);
    field = ClampToInt(std::trunc(value));
  }

  void Float(std::string_view key, float& field) {
    const double value = Raw(key);
    const float narrowed = Narrow(value);
    if (!std::isfinite(narrowed)) return Keep(key, value);
    field = narrowed;
  }

  void Double(std::string_view key, double& field) {
    const double value = Raw(key);
    if (!std::isfinite(value)) return Keep(key, value);
    field = value;
  }

  /// How many different keys contain `text`.
  int CountContaining(std::string_view text) const {
    KeySet seen(16);
    int count = 0;
    for (const auto& [key, value] : dic_) count += key.find(text) != std::string_view::npos && seen.Insert(key);
    return count;
  }

 private:
  // The value stored first under `key`, or nullptr. Files the game wrote hold the keys in the
  // order this reader asks for them, apart from values it derives instead of reading (a city's
  // capacity multiplier), so the entry after the last one taken is tried first, then the one
  // after that; only a dictionary in another order pays for an index. Every entry before next_
  // was taken by another key, or stepped over and kept in skipped_ (looked at first), or is a
  // derived value no one asks for: so the entry found is the first one of its key, and a key
  // not found once every entry is passed is absent.
  const double* Find(std::string_view key, bool take) {
    if (!indexed_) {
      for (std::size_t skipped : skipped_) {
        if (dic_[skipped].first == key) return &dic_[skipped].second;
      }
      if (next_ < dic_.size() && dic_[next_].first == key) {
        const double* value = &dic_[next_].second;
        next_ += take;
        return value;
      }
      if (next_ + 1 < dic_.size() && dic_[next_ + 1].first == key && skipped_.size() < kMaxSkipped) {
        const double* value = &dic_[next_ + 1].second;
        if (take) {
          // A derived value is never asked for, so it need not be looked at again.
          if (!IsDerivedKey(dic_[next_].first)) skipped_.push_back(next_);
          next_ += 2;
        }
        return value;
      }
      if (next_ == dic_.size()) return nullptr;
      index_.reserve(dic_.size());
      for (const auto& [stored, value] : dic_) index_.emplace(stored, &value);
      indexed_ = true;
    }
    const auto found = index_.find(key);
    return found == index_.end() ? nullptr : found->second;
  }

  void Keep(std::string_view key, double value) {
    repairs_.push_back(std::string(key) + " = " + std::to_string(value) +
                       " is not a usable number; keeping the new-game value");
  }

  // Past this many entries stepped over, the index is cheaper.
  static constexpr std::size_t kMaxSkipped = 32;

  const SaveDictionary& dic_;
  std::size_t next_ = 0;               // the entry the next key is expected in
  std::vector<std::size_t> skipped_;   // entries stepped over, in order
  bool indexed_ = false;
  std::unordered_map<std::string_view, const double*> index_;  // first entry of each key
  std::vector<std::string>& repairs_;
};

void RaiseToOne(int& level, std::string_view what, std::vector<std::string>& repairs) {
  if (level >= 1) return;
  repairs.push_back(std::string(what) + " = " + std::to_string(level) + " is below 1; using 1");
  level = 1;
}

}  // namespace

MissingSaveKeyError::MissingSaveKeyError(const std::string& missing)
    : std::runtime_error("the save has no key \"" + missing + "\""), key(missing) {}

std::string CityKey(const char* prefix, std::size_t city) {
  return prefix + std::to_string(city) + "1";
}

void WriteDataToDictionary(const NewGameDataModel& data, SaveDictionary& dic) {
  // Pairs are overwritten in place: the keys of a save are those of the last one, so their
  // strings keep their storage and the autosave allocates nothing.
  std::size_t next = 0;
  const auto put = [&dic, &next](std::string_view key, double value) {
    if (next == dic.size()) dic.emplace_back();
    auto& [slot, number] = dic[next++];
    if (slot != key) slot.assign(key);
    number = value;
  };
  put("Music", Flag(data.GameSettings.Music));
  put("SFX", Flag(data.GameSettings.SoundFx));
  put("Haptic", Flag(data.GameSettings.HapticFeedBack));
  put("IsTutorialCompleted", Flag(data.Player.IsTutorialCompleted));
  put("PlayerLevel", data.Player.Level);
  put("PlayerProgress", data.Player.CurrentProgress);
  put("ActiveCity", data.ActiveCityIndex);
  put("ProfitBoostDuration", data.Boosts.ProfitBoostDuration);
  put("CurrentBalance", data.CurrentBalance);
  put("CurrentGemBalance", data.CurrentGemBalance);
  CityKeyBuffer key;
  for (std::size_t i = 0; i < data.Cities.size(); ++i) {
    const NewCityModel& city = data.Cities[i];
    put(key.Set("CityUnlocked", i), Flag(city.IsUnlocked));
    put(key.Set("CityStationType", i), city.Station.StationBuildingType);
    put(key.Set("CityStationCapacityLevel", i), city.Station.StationCapacityLevel);
    put(key.Set("CityStationCapacityMultiplier", i),
                     city.Station.CapacityMultiplier());
    put(key.Set("CityStationAttractionLevel", i), city.People.DensityLevel);
    put(key.Set("CityStationAttractionMultiplier", i), city.People.DensityMultiplier);
    put(key.Set("CityBusTicketLevel", i), city.Bus.TicketLevel);
    put(key.Set("CityBusTicketMultiplier", i), city.Bus.ProfitMultiplier);
    put(key.Set("CityBusSpeedLevel", i), city.Bus.SpeedLevel);
    put(key.Set("CityBusCapacityLevel", i), city.Bus.CapacityLevel);
    put(key.Set("CityBuildingGasTank1Unlocked", i), Flag(city.GasTank1.IsUnlocked));
    put(key.Set("CityBuildingGasTank2Unlocked", i), Flag(city.GasTank2.IsUnlocked));
    put(key.Set("CityBuildingBankUnlocked", i), Flag(city.Bank.IsUnlocked));
    put(key.Set("CityBuildingFoodStallUnlocked", i), Flag(city.FoodStall.IsUnlocked));
    put(key.Set("CityBuildingBillboardUnlocked", i), Flag(city.Billboard.IsUnlocked));
    put(key.Set("CityBuildingTreesUnlocked", i), Flag(city.Trees.IsUnlocked));
    put(key.Set("CityBuildingDecorationsUnlocked", i),
                     Flag(city.Decorations.IsUnlocked));
  }
  dic.resize(next);
}

SaveDictionary WriteDataToDictionary(const NewGameDataModel& data) {
  SaveDictionary dic;
  dic.reserve(10 + 17 * data.Cities.size());
  WriteDataToDictionary(data, dic);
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
  CityKeyBuffer buffer;
  for (int i = 0; i < cities; ++i) {
    NewCityModel& city = data.Cities[static_cast<std::size_t>(i)];
    const auto key = [i, &buffer](const auto& prefix) { return buffer.Set(prefix, static_cast<std::size_t>(i)); };
    in.Bool(key("CityUnlocked"), city.IsUnlocked);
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
  CityKeyBuffer key;
  for (std::size_t i = 0; i < data.Cities.size(); ++i) {
    NewCityModel& city = data.Cities[i];
    int& grade = city.Station.StationBuildingType;
    if (grade < 1 || grade > NewStationModel::kGradeCount) {
      const int repaired = std::clamp(grade, 1, NewStationModel::kGradeCount);
      repairs.push_back(std::string(key.Set("CityStationType", i)) + " = " + std::to_string(grade) +
                        " is outside 1...6; using " + std::to_string(repaired));
      grade = repaired;
    }
    RaiseToOne(city.Station.StationCapacityLevel, key.Set("CityStationCapacityLevel", i), repairs);
    RaiseToOne(city.People.DensityLevel, key.Set("CityStationAttractionLevel", i), repairs);
    RaiseToOne(city.Bus.TicketLevel, key.Set("CityBusTicketLevel", i), repairs);
    RaiseToOne(city.Bus.SpeedLevel, key.Set("CityBusSpeedLevel", i), repairs);
    RaiseToOne(city.Bus.CapacityLevel, key.Set("CityBusCapacityLevel", i), repairs);
  }
}

}  // namespace omnibus
