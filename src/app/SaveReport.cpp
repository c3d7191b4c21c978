/*
 * Turns the bytes of a save file into a report, as JSON or as aligned text. The format is found by
 * trying the decoders. Inspection then brings either format into one InspectedSave, with a game
 * state built over the default game data. Small view structs pair the data with overloads of
 * DescribeFields, so that the JSON writer can record each part as an object. Describing a file
 * needs a temporary world, because the income rate is read from a GameHandler; describing a load
 * uses the objects the caller has already loaded.
 */
#include "app/SaveReport.h"

#include "app/ScratchDataFolder.h"
#include "app/StateTreeJson.h"
#include "app/StateTreeTable.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "state/economy/GameHandler.h"
#include "state/legacy/LegacySaveFile.h"
#include "state/model/ModelFields.h"
#include "state/persistence/LegacyConversion.h"
#include "state/persistence/PersistData.h"
#include "state/persistence/SaveFiles.h"
#include "state/savefile/Utf8.h"
#include "state/tuning/DefaultGameData.h"

#include <cstdio>
#include <span>

namespace omnibus {

namespace {

// Copies nothing: the span is good only as long as the storage behind `text`.
std::span<const std::uint8_t> Bytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Any value other than Utc and Local gives "Unspecified", so a string always comes back.
const char* KindName(DateTimeKind kind) {
  switch (kind) {
    case DateTimeKind::Utc: return "Utc";
    case DateTimeKind::Local: return "Local";
    default: return "Unspecified";
  }
}

/// The dictionary as a JSON object in file order.
struct DictionaryView {
  const SaveDictionary& dic;
};

void DescribeFields(StateTreeJson& out, DictionaryView& view) {
  for (const auto& [key, value] : view.dic) out.Derived(key.c_str(), value);
}

struct TimeStampView {
  std::uint64_t raw;
  DateTime time;
};

void DescribeFields(StateTreeJson& out, TimeStampView& view) {
  // The cast keeps the bits: a stamp with bit 63 set, as a kind value of 2 in the top two bits
  // gives, prints as a negative number.
  out.Derived("Raw", static_cast<long long>(view.raw));
  out.Derived("Ticks", static_cast<long long>(view.time.Ticks));
  out.Derived("Kind", std::string(KindName(view.time.Kind)));
  out.Derived("LocalTime", view.time.ToIso());
}

/// The tree with its derived values and the income rate.
struct TreeView {
  NewGameDataModel& data;
  const GameHandler& economy;
};

void DescribeFields(StateTreeJson& out, TreeView& view) {
  // Picks the overload for the model itself, so the income rate lands in the same JSON object,
  // after the model's fields.
  DescribeFields(out, view.data);
  out.Derived("ProfitPerSecond", view.economy.ProfitPerSecond());
}

struct OfflineView {
  const OfflineOutcome& outcome;
};

// The key carries the outcome's kind and the value its amount, so a reader has to look for either
// key.
void DescribeFields(StateTreeJson& out, OfflineView& view) {
  out.Derived(view.outcome.kind == OfflineOutcome::Kind::WelcomeBack ? "WelcomeBack" : "AddedSilently",
              view.outcome.amount);
}

/// The preferences a load writes.
struct LoadPreferencesView {
  // Whether the dictionary that was read held an active quest; without one the preference is left
  // out rather than shown with a default.
  bool activeQuest;
};

void DescribeFields(StateTreeJson& out, LoadPreferencesView& view) {
  out.Derived("TimeTravelCooldown", PlayerPrefs::GetFloat("TimeTravelCooldown"));
  out.Derived("Subs1Timer", PlayerPrefs::GetFloat("Subs1Timer"));
  if (view.activeQuest) out.Derived("ActiveQuest", PlayerPrefs::GetInt("ActiveQuest"));
}

// Goes through the JSON writer so that a number reads the same in the text report as in the JSON
// one.
std::string Number(double value) {
  std::string text;
  StateTreeJson(text).Value(value);
  return text;
}

/// Runs `show` with `data` as the live tree of a running game, so derived values can be read.
template <class Show>
std::string WithLiveTree(const NewGameDataModel& data, Show show) {
  // Declared before the world, so it is destroyed after it: the components have the throw-away
  // folder for their whole life.
  ScratchDataFolder scratch;
  World world;
  GameHandler& economy = world.CreateGameObject("GameHandler").AddComponent<GameHandler>();
  PersistData& persist = world.CreateGameObject("PersistData").AddComponent<PersistData>();
  // Assigned after both components are added, replacing whatever tree they started with.
  persist.GameData = data;
  return show(persist.GameData, economy);
}

}  // namespace

// Decodes in full instead of looking at a signature, the current format first, so bytes that both
// decoders accepted would count as current. When both refuse, the error carries both reasons; any
// standard exception of the legacy reader ends as SaveFileDamaged.
SaveFormat DetectSaveFormat(std::string_view bytes) {
  std::string currentReason;
  try {
    (void)DecodeCurrentSave(Bytes(bytes));
    return SaveFormat::Current;
  } catch (const SaveFileDamaged& e) {
    currentReason = e.what();
  }
  try {
    (void)ReadLegacySaveFile(Bytes(bytes));
    return SaveFormat::Legacy;
  } catch (const std::exception& e) {
    throw SaveFileDamaged("not a save file (" + currentReason + "); nor a legacy save (" + e.what() + ")");
  }
}

// Leaves `dic` empty for a legacy save. A missing key or a failed conversion is rethrown as
// SaveFileDamaged, the one type the save commands turn into a message and exit status 1.
InspectedSave InspectSaveFile(const std::filesystem::path& file) {
  const std::string bytes = ReadSaveFileBytes(file);
  InspectedSave save;
  save.format = DetectSaveFormat(bytes);
  if (save.format == SaveFormat::Current) {
    CurrentSave current = DecodeCurrentSave(Bytes(bytes));
    try {
      DictionaryReadResult read = ReadDictionaryOver(current.dic, CreateDefaultGameData(), -1);
      save.data = std::move(read.data);
      save.repairs = std::move(read.repairs);
    } catch (const MissingSaveKeyError& e) {
      throw SaveFileDamaged(e.what());
    }
    save.rawTimeStamp = current.rawTimeStamp;
    save.timeStamp = current.TimeStamp;
    // The stamp is held beside the dictionary, not in the tree read from it, so it is copied over
    // here.
    save.data.TimeStamp = current.TimeStamp;
    // Moved last, since the dictionary must stay whole until ReadDictionaryOver has read it.
    save.dic = std::move(current.dic);
  } else {
    const GameDataModel legacy = ReadLegacySaveFile(Bytes(bytes));
    try {
      save.data = ConvertOldVersionDataToNew(legacy, CreateDefaultGameData());
    } catch (const std::exception& e) {
      throw SaveFileDamaged(e.what());
    }
    // Raises a building type of 0 to 1 and leaves 3 at 3. This adds no line to `repairs`, unlike
    // the call below, which is handed that list.
    for (NewCityModel& city : save.data.Cities)
      city.Station.StationBuildingType = std::max(city.Station.StationBuildingType, 1);
    RepairInvariants(save.data, -1, save.repairs);
    save.timeStamp = legacy.TimeStamp;
    // Packs the stamp into one number: ticks in the low 62 bits, kind in the top two. Kind 1 with
    // 5 ticks gives 2^62 + 5 = 4611686018427387909. Ticks of 2^62 or more would run into the kind.
    save.rawTimeStamp = static_cast<std::uint64_t>(legacy.TimeStamp.Ticks) |
                        std::uint64_t{static_cast<std::uint8_t>(legacy.TimeStamp.Kind)} << 62;
  }
  return save;
}

std::string Summary(const InspectedSave& save) {
  std::string text = save.format == SaveFormat::Current
                         ? "current save, " + std::to_string(save.dic.size()) + " keys"
                         : "legacy save, " + std::to_string(save.data.Cities.size()) + " cities";
  return text + ", saved " + save.timeStamp.ToIso() + " (" + KindName(save.timeStamp.Kind) + ")";
}

// The repairs are listed in the text form only; the dictionary appears in both, for a current
// save.
std::string DescribeSave(const InspectedSave& save, bool json) {
  return WithLiveTree(save.data, [&save, json](NewGameDataModel& data, const GameHandler& economy) {
    std::string out;
    if (json) {
      StateTreeJson writer(out);
      writer.BeginObject();
      writer.Derived("Format", std::string(save.format == SaveFormat::Current ? "current" : "legacy"));
      TimeStampView stamp{save.rawTimeStamp, save.timeStamp};
      writer.Record("TimeStamp", stamp);
      if (save.format == SaveFormat::Current) {
        DictionaryView dictionary{save.dic};
        writer.Record("Dictionary", dictionary);
      }
      TreeView tree{data, economy};
      writer.Record("GameData", tree);
      writer.EndObject();
      out += '\n';
      return out;
    }
    out = "Format     " + std::string(save.format == SaveFormat::Current ? "current" : "legacy") + "\n";
    out += "TimeStamp  " + save.timeStamp.ToIso() + " (" + KindName(save.timeStamp.Kind) + ", " +
           std::to_string(save.timeStamp.Ticks) + " ticks)\n";
    for (const std::string& repair : save.repairs) out += "Repaired   " + repair + "\n";
    if (save.format == SaveFormat::Current) {
      out += "\nDictionary (" + std::to_string(save.dic.size()) + " keys, in file order)\n";
      // Keys come from the file, so they pass through Printable before they are shown.
      for (const auto& [key, value] : save.dic) out += "  " + Printable(key) + " = " + Number(value) + "\n";
    }
    out += "\nGame state\n";
    StateTreeTable table;
    DescribeFields(table, data);
    table.Derived("ProfitPerSecond", economy.ProfitPerSecond());
    return out + table.Render();
  });
}

// Call it while the world that holds `persist` and `economy` is alive and the load's preference
// store is still in use: the preferences are read here, not passed in.
std::string DescribeLoad(SaveFormat format, const PersistData& persist, const GameHandler& economy,
                         bool json) {
  // A copy, because `persist` is const and the DescribeFields overloads take the tree by non-const
  // reference.
  NewGameDataModel data = persist.GameData;
  const bool activeQuest = std::any_of(persist.readDic.begin(), persist.readDic.end(),
                                       [](const auto& pair) { return pair.first == "ActiveQuestIndex"; });
  std::string out;
  if (json) {
    StateTreeJson writer(out);
    writer.BeginObject();
    writer.Derived("Format", std::string(format == SaveFormat::Current ? "current" : "legacy"));
    if (!persist.SaveProblem.empty()) writer.Derived("SaveProblem", persist.SaveProblem);
    TreeView tree{data, economy};
    writer.Record("GameData", tree);
    writer.Derived("Balance", economy.CurrentBalance);
    writer.Derived("Gems", economy.CurrentGemBalance);
    LoadPreferencesView preferences{activeQuest};
    writer.Record("Preferences", preferences);
    OfflineView offline{persist.lastOffline};
    writer.Record("Offline", offline);
    writer.EndObject();
    return out + "\n";
  }
  if (!persist.SaveProblem.empty()) out += "Problem             " + persist.SaveProblem + "\n";
  out += "Balance             " + Number(economy.CurrentBalance) + "\n";
  out += "Gems                " + std::to_string(economy.CurrentGemBalance) + "\n";
  out += "TimeTravelCooldown  " + Number(PlayerPrefs::GetFloat("TimeTravelCooldown")) + "\n";
  out += "Subs1Timer          " + Number(PlayerPrefs::GetFloat("Subs1Timer")) + "\n";
  if (activeQuest) out += "ActiveQuest         " + std::to_string(PlayerPrefs::GetInt("ActiveQuest")) + "\n";
  // Both labels are padded to 20 characters, like those above, so the values line up.
  out += std::string(persist.lastOffline.kind == OfflineOutcome::Kind::WelcomeBack ? "WelcomeBack         "
                                                                                  : "AddedSilently       ") +
         Number(persist.lastOffline.amount) + "\n\nGame state\n";
  StateTreeTable table;
  DescribeFields(table, data);
  table.Derived("ProfitPerSecond", economy.ProfitPerSecond());
  return out + table.Render();
}

}  // namespace omnibus
