// The save dictionary: its keys, and how a file's values are read back over a new game.

#include "state/persistence/SaveDictionary.h"
#include "state/tuning/DefaultGameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace omnibus {
namespace {

// Takes the dictionary by value, so the caller's copy keeps its key and one full dictionary can
// serve every round of a loop. A key that isn't there leaves the copy as it was.
SaveDictionary Without(SaveDictionary dic, const std::string& key) {
  dic.erase(std::remove_if(dic.begin(), dic.end(), [&](const auto& pair) { return pair.first == key; }),
            dic.end());
  return dic;
}

// Changes a value in place on a copy, so size and key order stay the same. It does not add a
// missing key: a name absent from the dictionary gives back an unchanged copy, which is why the
// quest test appends its key instead.
SaveDictionary With(SaveDictionary dic, const std::string& key, double value) {
  for (auto& pair : dic)
    if (pair.first == key) pair.second = value;
  return dic;
}

TEST(SaveDictionary, KeysOfANewGameInFileOrder) {
  const SaveDictionary dic = WriteDataToDictionary(CreateDefaultGameData());
  // 10 global keys plus 9 cities of 17 keys each: 10 + 9 * 17 = 163. The check is an ASSERT
  // because the indexing below would read past the end of a shorter dictionary.
  ASSERT_EQ(dic.size(), 163u);
  const std::vector<std::string> globals{"Music", "SFX", "Haptic", "IsTutorialCompleted", "PlayerLevel",
                                         "PlayerProgress", "ActiveCity", "ProfitBoostDuration",
                                         "CurrentBalance", "CurrentGemBalance"};
  for (std::size_t i = 0; i < globals.size(); ++i) EXPECT_EQ(dic[i].first, globals[i]);
  EXPECT_EQ(dic[10].first, "CityUnlocked01");
  // City keys end in the zero-based city index followed by a 1. Index 10 + 3 * 17 + 6 = 67 is the
  // seventh key in the block of city 3, hence the suffix 31.
  EXPECT_EQ(dic[10 + 3 * 17 + 6].first, "CityBusTicketLevel31");
  EXPECT_EQ(dic[10 + 1 * 17 + 6].first, "CityBusTicketLevel11");
  EXPECT_EQ(dic.back().first, "CityBuildingDecorationsUnlocked81");
  EXPECT_EQ(dic[10 + 3].first, "CityStationCapacityMultiplier01");
}

TEST(SaveDictionary, ReadsBackWhatWasWritten) {
  NewGameDataModel saved = CreateDefaultGameData();
  // Notifications has no key among the ten globals, so the dictionary comparison below does not
  // cover it.
  saved.GameSettings = {.Music = true, .SoundFx = false, .Notifications = false, .HapticFeedBack = true};
  saved.Player.Level = 17;
  saved.Player.CurrentProgress = 0.3f;
  saved.ActiveCityIndex = 4;
  saved.Boosts.ProfitBoostDuration = 1234.5f;
  saved.CurrentBalance = 98765.4321;
  saved.CurrentGemBalance = 42;
  NewCityModel& city = saved.Cities[4];
  // Every value set on this city differs from the others, so two fields swapped between writing
  // and reading would show up in the comparison.
  city.IsUnlocked = true;
  city.Station.StationBuildingType = 3;
  city.Station.StationCapacityLevel = 12;
  city.People.DensityLevel = 9;
  city.People.DensityMultiplier = 1.5f;
  city.Bus.TicketLevel = 30;
  city.Bus.ProfitMultiplier = 2.25f;
  city.Bus.SpeedLevel = 7;
  city.Bus.CapacityLevel = 11;
  city.GasTank2.IsUnlocked = true;
  city.Trees.IsUnlocked = true;

  // The last argument is the city being played, with -1 for none. It matters when the stored
  // active city is outside the list; here 4 is valid, so no repair is expected.
  const DictionaryReadResult read = ReadDictionaryOver(WriteDataToDictionary(saved), CreateDefaultGameData(), -1);
  const NewGameDataModel& loaded = read.data;
  EXPECT_TRUE(read.repairs.empty());
  EXPECT_TRUE(read.hasGemBalance);
  // Comparing the written forms covers every key at once, in order, without needing an equality
  // operator on the model.
  EXPECT_EQ(WriteDataToDictionary(loaded), WriteDataToDictionary(saved));
  EXPECT_EQ(loaded.Cities[4].Bus.ProfitMultiplier, 2.25f);
}

TEST(SaveDictionary, EveryKeyButTwoIsRequired) {
  const SaveDictionary full = WriteDataToDictionary(CreateDefaultGameData());
  for (const auto& [key, value] : full) {
    // The gem balance may be absent; that case is checked after the loop, where the result has to
    // be inspected as well.
    if (key == "CurrentGemBalance") continue;
    // The capacity multiplier is derived from the tree, so it is written but not read.
    if (key.rfind("CityStationCapacityMultiplier", 0) == 0) {
      EXPECT_NO_THROW(ReadDictionaryOver(Without(full, key), CreateDefaultGameData(), -1)) << key;
      continue;
    }
    if (key.rfind("CityUnlocked", 0) == 0) continue;  // removing one just means fewer cities
    EXPECT_THROW(ReadDictionaryOver(Without(full, key), CreateDefaultGameData(), -1), MissingSaveKeyError) << key;
  }
  const DictionaryReadResult noGems =
      ReadDictionaryOver(Without(full, "CurrentGemBalance"), CreateDefaultGameData(), -1);
  EXPECT_FALSE(noGems.hasGemBalance);
  // A missing gem balance reads as 0, which alone looks the same as a stored 0; hasGemBalance
  // tells the two apart.
  EXPECT_EQ(noGems.data.CurrentGemBalance, 0);
}

TEST(SaveDictionary, ASaveWithFewerCitiesLeavesTheOthersAtTheirDefaults) {
  NewGameDataModel saved = CreateDefaultGameData();
  for (NewCityModel& city : saved.Cities) city.Bus.TicketLevel = 5;
  SaveDictionary dic = WriteDataToDictionary(saved);
  // Cuts the list to 95 entries: the globals and the blocks of cities 0 to 4. City 4 then reads
  // back the saved level 5, while city 5 keeps the new-game level 1.
  dic.resize(10 + 5 * 17);
  const DictionaryReadResult read = ReadDictionaryOver(dic, CreateDefaultGameData(), -1);
  EXPECT_EQ(read.data.Cities[4].Bus.TicketLevel, 5);
  EXPECT_EQ(read.data.Cities[5].Bus.TicketLevel, 1);
  EXPECT_EQ(read.data.Cities.size(), 9u);
}

TEST(SaveDictionary, ValuesAreConvertedAsTheGameReadsThem) {
  const SaveDictionary base = WriteDataToDictionary(CreateDefaultGameData());
  struct Case {
    const char* key;
    double stored;
    // Each reader widens its field to double, so bool, int and float fields share one table and
    // one exact comparison.
    std::function<double(const NewGameDataModel&)> field;
    double expected;
  };
  const auto music = [](const NewGameDataModel& d) { return d.GameSettings.Music ? 1.0 : 0.0; };
  const auto ticket = [](const NewGameDataModel& d) { return double(d.Cities[0].Bus.TicketLevel); };
  const auto progress = [](const NewGameDataModel& d) { return double(d.Player.CurrentProgress); };
  const auto balance = [](const NewGameDataModel& d) { return d.CurrentBalance; };
  const auto grade = [](const NewGameDataModel& d) { return double(d.Cities[0].Station.StationBuildingType); };
  // Used for the balance, where a value that isn't finite falls back to the new-game 500, while a
  // finite -20 is kept.
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases{
      {"Music", 1, music, 1},
      {"Music", 0.999, music, 0},  // true exactly when the value equals 1
      {"Music", 2, music, 0},
      {"CityBusTicketLevel01", 7.9, ticket, 7},    // truncated toward zero
      {"CityBusTicketLevel01", 1e300, ticket, 2147483647},  // saturates instead of wrapping
      {"CityBusTicketLevel01", -3.5, ticket, 1},   // levels below 1 are raised to 1
      {"CityBusTicketLevel01", std::nan(""), ticket, 1},  // not a number: the new-game value
      {"PlayerProgress", 0.1, progress, double(0.1f)},    // narrowed to float
      {"PlayerProgress", 1e300, progress, 0},             // infinite once narrowed: new-game value
      {"CurrentBalance", inf, balance, 500},
      {"CurrentBalance", -20, balance, -20},  // the economy core raises it to 0
      {"CityStationType01", 0, grade, 1},
      {"CityStationType01", 9, grade, 6},
  };
  for (const Case& c : cases) {
    const DictionaryReadResult read = ReadDictionaryOver(With(base, c.key, c.stored), CreateDefaultGameData(), -1);
    // The comparison is exact, so the float row must expect double(0.1f); the double 0.1 is a
    // different number and would fail.
    EXPECT_EQ(c.field(read.data), c.expected) << c.key << " = " << c.stored;
  }
}

TEST(SaveDictionary, AnActiveCityOutsideTheListIsRepaired) {
  const SaveDictionary base = WriteDataToDictionary(CreateDefaultGameData());
  struct Case {
    double stored;
    int played;
    int expected;
  };
  // Without a played city the index is clamped to 0 to 8, so 12 becomes 8 and -4 becomes 0. With
  // one, the played city wins over clamping: 12 with city 2 played gives 2, not 8.
  for (const Case c : {Case{3, -1, 3}, Case{12, -1, 8}, Case{-4, -1, 0}, Case{12, 2, 2}, Case{-1, 5, 5}}) {
    const DictionaryReadResult read = ReadDictionaryOver(With(base, "ActiveCity", c.stored), CreateDefaultGameData(), c.played);
    EXPECT_EQ(read.data.ActiveCityIndex, c.expected) << c.stored << " played " << c.played;
    // A repair is reported exactly when the stored index had to change, so 3 must leave the list
    // empty and the other four cases must not.
    EXPECT_EQ(read.repairs.empty(), c.stored == c.expected);
  }
}

TEST(SaveDictionary, TheQuestPositionIsPassedOnWhenPresent) {
  SaveDictionary dic = WriteDataToDictionary(CreateDefaultGameData());
  EXPECT_FALSE(ReadDictionaryOver(dic, CreateDefaultGameData(), -1).hasActiveQuest);
  // The writer emits no such key for a new game, so it has to be appended. The fraction is dropped
  // on reading: 12.7 becomes 12.
  dic.emplace_back("ActiveQuestIndex", 12.7);
  const DictionaryReadResult read = ReadDictionaryOver(dic, CreateDefaultGameData(), -1);
  EXPECT_TRUE(read.hasActiveQuest);
  EXPECT_EQ(read.activeQuest, 12);
}

TEST(SaveDictionary, KeyOrderAndUnknownKeysDoNotChangeWhatIsRead) {
  NewGameDataModel saved = CreateDefaultGameData();
  // Gives the cities speed levels 2 to 10, all different, so a value read into the wrong city
  // changes the result.
  for (std::size_t i = 0; i < saved.Cities.size(); ++i) saved.Cities[i].Bus.SpeedLevel = static_cast<int>(i) + 2;
  saved.Player.Level = 9;
  const SaveDictionary inOrder = WriteDataToDictionary(saved);
  SaveDictionary reversed(inOrder.rbegin(), inOrder.rend());
  SaveDictionary swapped = inOrder;
  // Swaps neighbours pair by pair. With 163 entries the last one has no partner, and the bound i +
  // 1 < size leaves it in place.
  for (std::size_t i = 0; i + 1 < swapped.size(); i += 2) std::swap(swapped[i], swapped[i + 1]);
  SaveDictionary extra = inOrder;
  // Position 20 lies inside the block of city 0, so every later key moves by one and a reader that
  // relied on fixed positions would go wrong.
  extra.insert(extra.begin() + 20, {"SomethingNewer", 5});
  // Looks like a city key, but has a letter where the city index belongs; its 99 must not reach
  // any city.
  extra.emplace_back("CityBusSpeedLevelX1", 99);
  const SaveDictionary expected = WriteDataToDictionary(ReadDictionaryOver(inOrder, CreateDefaultGameData(), -1).data);
  for (const SaveDictionary* dic : {&reversed, &swapped, &extra}) {
    EXPECT_EQ(WriteDataToDictionary(ReadDictionaryOver(*dic, CreateDefaultGameData(), -1).data), expected);
  }
}

}  // namespace
}  // namespace omnibus
