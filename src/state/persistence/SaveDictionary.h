#pragma once
// The save file's flat dictionary: which keys hold which values of the game-state tree, how
// they are written and how they are read back over a new game.

#include "state/model/NewGameDataModel.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace omnibus {

/// Pairs in file order. Keys are case-sensitive and unique.
using SaveDictionary = std::vector<std::pair<std::string, double>>;

/// A dictionary that lacks a key the game needs.
struct MissingSaveKeyError : std::runtime_error {
  explicit MissingSaveKeyError(const std::string& key);
  std::string key;
};

/// The key of a per-city value: prefix, the city's decimal index, then "1" ("CityUnlocked01").
std::string CityKey(const char* prefix, std::size_t city);

/// Every saved value of `data`: the global keys, then the per-city keys of each city in order
/// (10 + 17 per city). "CurrentGemBalance" is data.CurrentGemBalance, which the save step sets
/// from the economy core just before.
SaveDictionary WriteDataToDictionary(const NewGameDataModel& data);
/// The same into `dic`, overwriting its pairs in place (no allocation when it already holds the
/// keys of an earlier save of the same tree shape).
void WriteDataToDictionary(const NewGameDataModel& data, SaveDictionary& dic);

/// What reading a dictionary gave besides the tree.
struct DictionaryReadResult {
  NewGameDataModel data;
  bool hasGemBalance = false;             ///< "CurrentGemBalance" was present.
  bool hasActiveQuest = false;            ///< "ActiveQuestIndex" was present and usable.
  int activeQuest = 0;                    ///< Its value truncated toward zero.
  std::vector<std::string> repairs;       ///< One line per value that was not usable as stored.
};

/// `defaults` (a new game) with the dictionary's values written over it: the global keys, then
/// the per-city keys of as many cities as there are keys containing "CityUnlocked" (cities beyond
/// the tree are ignored and reported). Truth values are "equals 1"; ints are truncated toward
/// zero, saturating at the int range; floats are narrowed. A value that is not finite (as stored,
/// or once narrowed to float) keeps the new-game value. Then the tree's invariants are restored
/// (RepairInvariants). Throws MissingSaveKeyError when a required key is absent; every key but
/// "CurrentGemBalance" and "ActiveQuestIndex" is required.
DictionaryReadResult ReadDictionaryOver(const SaveDictionary& dic, NewGameDataModel defaults,
                                        int playedCityIndex);

/// Brings values that would break a formula back into range, appending one line per change:
/// ActiveCityIndex outside the cities becomes `playedCityIndex` when that is valid, else the
/// nearest valid index; station grades are kept in 1...6; levels below 1 become 1.
void RepairInvariants(NewGameDataModel& data, int playedCityIndex,
                      std::vector<std::string>& repairs);

}  // namespace omnibus
