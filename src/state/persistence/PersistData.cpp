#include "state/persistence/PersistData.h"

#include "platform/clock/LocalClock.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "state/economy/GameHandler.h"
#include "state/legacy/LegacySaveFile.h"
#include "state/persistence/LegacyConversion.h"
#include "state/persistence/SaveFiles.h"
#include "state/tuning/DefaultGameData.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace omnibus {

namespace {

constexpr float kAutosaveSeconds = 8;
constexpr double kOfflineShare = 0.02f;  // the single-precision factor, widened

/// The offline cap of the active city: 4 h, plus 4 h for each gas tank built.
float OfflineCap(const NewCityModel& city) {
  const int tanks = (city.GasTank1.IsUnlocked ? 1 : 0) + (city.GasTank2.IsUnlocked ? 1 : 0);
  return tanks == 2 ? 43200.0f : tanks == 1 ? 28800.0f : 14400.0f;
}

/// A value that is not a number (or infinite) takes the new game's value instead.
template <class T>
void KeepFinite(T& value, T fallback, const char* name, std::vector<std::string>& repairs) {
  if (std::isfinite(value)) return;
  repairs.push_back(std::string(name) + " is not a usable number; keeping the new-game value");
  value = fallback;
}

GameHandler* LiveEconomy() {
  GameHandler* economy = GameHandler::instance;
  return economy != nullptr && !economy->IsDestroyed() ? economy : nullptr;
}

struct Reminder {
  const char* id;
  const char* titleEn;
  const char* bodyEn;
  const char* titleZh;
  const char* bodyZh;
};

constexpr Reminder kOfflineFull{"ntf_01", "Come Back!",
                                "Your offline earnings has reached to maximum, collect now",
                                "快回去领取奖励!", "你的离线奖励要爆满了，还不赶快去领取!"};
constexpr Reminder kBoostEnded{"ntf_02", "Boost your profits",
                               "Profit boost has ended, start a new one", "加速你的收益!",
                               "快去加速收益，挣钱不能停!"};

}  // namespace

NewGameDataModel PersistData::DefaultGameData() const { return CreateDefaultGameData(); }

NewGameDataModel PersistData::StaticDefData() { return CreateDefaultGameData(); }

NewGameDataModel& PersistData::LiveGameData() {
  if (instance == nullptr) {
    throw std::logic_error("no live PersistData: create its object before reading game values");
  }
  return instance->GameData;
}

std::filesystem::path PersistData::SaveFile() const { return GameFilePath + "/" + GameFileName; }

std::filesystem::path PersistData::LegacyFile() const {
  return GameFilePath + "/" + GameFile_OldName;
}

int PersistData::PlayedCityIndex() {
  // City i is at build index i + 1; the start-up scene (0) and no scene at all play no city.
  const int buildIndex = World::exists() ? SceneManager::GetActiveScene().buildIndex : -1;
  return buildIndex >= 1 ? buildIndex - 1 : -1;
}

void PersistData::Awake() {
  if (instance != nullptr && instance != this && !instance->IsDestroyed()) {
    Destroy(gameObject());
    return;
  }
  instance = this;
  newSave = {};
  GameFilePath = DataFolder::Path().string() + "/userData";
}

void PersistData::Start() {
  InvokeRepeating("Save", [this] { Save(); }, kAutosaveSeconds, kAutosaveSeconds);
}

void PersistData::OnEnable() {
  if (instance != nullptr) instance->Load();
}

void PersistData::OnDisable() {
  if (instance != nullptr) instance->Save();
}

void PersistData::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void PersistData::OnApplicationFocus(bool hasFocus) {
  if (!hasFocus) {
    gamePaused = true;
    QuitStep();
  } else if (gamePaused) {
    gamePaused = false;
    Load();
  }
}

void PersistData::OnApplicationPause(bool pauseStatus) {
  if (pauseStatus) gamePaused = true;
}

void PersistData::OnApplicationQuit() { QuitStep(); }

SaveDictionary PersistData::WriteDataToDictionary(const NewGameDataModel& data) {
  return omnibus::WriteDataToDictionary(data);
}

void PersistData::CollectDataToSave() {
  GameHandler* economy = LiveEconomy();
  if (economy != nullptr && economy->CurrentBalance < 0) economy->SetBalance(0);
  // The tuning table's city count never changes during a run; count it once.
  static const int cities = static_cast<int>(StaticDefData().Cities.size());
  if (GameData.ActiveCityIndex < 0 || GameData.ActiveCityIndex > cities - 1) {
    const int played = PlayedCityIndex();
    const int repaired = played >= 0 && played < cities
                             ? played
                             : std::clamp(GameData.ActiveCityIndex, 0, cities - 1);
    Log::Warning("ActiveCity " + std::to_string(GameData.ActiveCityIndex) +
                 " is not a city; saving " + std::to_string(repaired));
    GameData.ActiveCityIndex = repaired;
  }
  if (economy != nullptr) {
    GameData.CurrentBalance = economy->CurrentBalance;
    GameData.CurrentGemBalance = economy->CurrentGemBalance;
  }
  newSave.TimeStamp = LocalClock::Now();
  omnibus::WriteDataToDictionary(GameData, newSave.dic);
}

void PersistData::Save() {
  // A tree without cities was never loaded; writing it would replace the player's save.
  if (GameData.Cities.empty()) {
    Log::Warning("not saving: no game has been loaded yet");
    return;
  }
  try {
    CollectDataToSave();
    EncodeCurrentSave(newSave.dic, newSave.TimeStamp, saveBytes_);
    // The paths are kept between saves, and rebuilt only when GameFilePath or the name changed.
    const bool samePaths = savePathsFor_.size() == GameFilePath.size() + GameFileName.size() &&
                           savePathsFor_.starts_with(GameFilePath) && savePathsFor_.ends_with(GameFileName);
    if (!samePaths) {
      savePathsFor_ = GameFilePath + GameFileName;
      saveFile_ = SaveFile();
      backupFile_ = BackupOf(saveFile_);
    }
    WriteCurrentSave(saveFile_, saveBytes_, backupFile_);
  } catch (const std::exception& e) {
    Log::Error(std::string("game not saved (trying again at the next autosave): ") + e.what());
  }
}

void PersistData::ReadDataFromDictionary(const SaveDictionary& dic) {
  DictionaryReadResult read = ReadDictionaryOver(dic, DefaultGameData(), PlayedCityIndex());
  GameData = std::move(read.data);
  readDic = dic;
  for (const std::string& repair : read.repairs) Log::Warning("save repaired: " + repair);
  if (read.hasActiveQuest) PlayerPrefs::SetInt("ActiveQuest", read.activeQuest);
}

double PersistData::LoadBusinesses(double idleTime) const {
  GameHandler* economy = LiveEconomy();
  if (economy == nullptr) return 0;
  return economy->ProfitPerSecond() * idleTime * kOfflineShare;
}

NewGameDataModel PersistData::ConvertOldVersionDataToNew(const GameDataModel& oldData) const {
  return omnibus::ConvertOldVersionDataToNew(oldData, DefaultGameData());
}

bool PersistData::TryConvertLegacy() {
  const std::filesystem::path legacy = LegacyFile();
  try {
    const std::string bytes = ReadSaveFileBytes(legacy);
    const GameDataModel oldData = ReadLegacySaveFile(
        std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    const NewGameDataModel defaults = DefaultGameData();
    NewGameDataModel converted = ConvertOldVersionDataToNew(oldData);
    for (NewCityModel& city : converted.Cities)
      city.Station.StationBuildingType = std::max(city.Station.StationBuildingType, 1);
    std::vector<std::string> repairs;
    KeepFinite(converted.CurrentBalance, defaults.CurrentBalance, "CurrentBalance", repairs);
    KeepFinite(converted.Player.CurrentProgress, defaults.Player.CurrentProgress, "CurrentProgress", repairs);
    KeepFinite(converted.Boosts.ProfitBoostDuration, defaults.Boosts.ProfitBoostDuration,
               "ProfitBoostDuration", repairs);
    RepairInvariants(converted, PlayedCityIndex(), repairs);
    for (const std::string& repair : repairs) Log::Warning("legacy save repaired: " + repair);
    std::filesystem::remove(legacy);
    GameData = std::move(converted);
    Log::Info("converted the legacy save " + legacy.string());
    return true;
  } catch (const std::exception& e) {
    SaveProblem = "The save of an earlier version could not be converted (" + std::string(e.what()) +
                  "); it stays in place.";
    Log::Error("legacy save " + legacy.string() + " not converted, left in place: " + e.what());
    return false;
  }
}

bool PersistData::TryReadCurrent(const std::filesystem::path& file) {
  const CurrentSave save = ReadCurrentSave(file);
  ReadDataFromDictionary(save.dic);
  GameData.TimeStamp = save.TimeStamp;
  return true;
}

void PersistData::PlaceSavedGame() {
  SaveProblem.clear();
  std::error_code error;
  const std::filesystem::path file = SaveFile();
  RemoveStaleTemporaries(file);
  if (std::filesystem::exists(LegacyFile(), error) && TryConvertLegacy()) return;
  if (!std::filesystem::exists(file, error)) {
    GameData = CreateDefaultGameData();
    return;
  }
  std::string damage;
  try {
    TryReadCurrent(file);
    return;
  } catch (const SaveFileDamaged& e) {
    damage = e.what();
  } catch (const MissingSaveKeyError& e) {
    damage = e.what();
  }
  // Never overwrite a damaged save: its bytes stay beside it, and the game goes on from the
  // last good save, or from a new game.
  std::string kept;
  try {
    kept = SetAsideDamaged(file).string();
  } catch (const std::exception& e) {
    kept = std::string("it could not be moved aside: ") + e.what();
  }
  std::string startedFrom = "a new game";
  const std::filesystem::path backup = BackupOf(file);
  try {
    if (std::filesystem::exists(backup, error) && TryReadCurrent(backup)) {
      startedFrom = "the previous save";
    } else {
      GameData = CreateDefaultGameData();
    }
  } catch (const std::exception& e) {
    Log::Error("the backup " + backup.string() + " is not usable either: " + e.what());
    GameData = CreateDefaultGameData();
  }
  SaveProblem = "The save file was damaged (" + damage + "). It was kept as " + kept +
                "; the game continues from " + startedFrom + ".";
  Log::Error(SaveProblem);
}

void PersistData::Load() {
  PlaceSavedGame();
  SettleTimeAway();
  OnloadDataComplete.Raise();
}

void PersistData::SettleTimeAway() {
  const double away = GameData.TimeStamp.SecondsUntil(LocalClock::Now());
  const float awayF = static_cast<float>(away);

  if (away > 600) {
    PlayerPrefs::SetFloat("TimeTravelCooldown", 0);
  } else {
    PlayerPrefs::SetFloat("TimeTravelCooldown", PlayerPrefs::GetFloat("TimeTravelCooldown", 0) - awayF);
  }
  PlayerPrefs::SetFloat("Subs1Timer", PlayerPrefs::GetFloat("Subs1Timer", 86400) + awayF);

  BoostModel& boosts = GameData.Boosts;
  const double boosted = std::min(away, static_cast<double>(boosts.ProfitBoostDuration));
  if (boosts.ProfitBoostDuration > 0) {
    boosts.ProfitBoostDuration -= awayF;
    if (boosts.ProfitBoostDuration < 0) boosts.ProfitBoostDuration = 0;
  }
  if (boosts.FreeRewardTimer < FREE_REWARD_RESET_TIME) {
    boosts.FreeRewardTimer -= awayF;
    if (boosts.FreeRewardTimer < 0) boosts.FreeRewardTimer = FREE_REWARD_RESET_TIME;
  }
  const double capped = std::min(away, static_cast<double>(OfflineCap(GameData.ActiveCity())));

  GameHandler* economy = LiveEconomy();
  if (economy == nullptr) {
    Log::Error("no economy core when the game was loaded: offline earnings not paid");
    lastOffline = {};
    return;
  }
  economy->SetBalance(GameData.CurrentBalance);
  economy->SetGemBalance(GameData.CurrentGemBalance);
  const double amount = LoadBusinesses(boosted + capped);
  if (capped >= 60 && amount > 0) {
    lastOffline = {OfflineOutcome::Kind::WelcomeBack, amount};
    if (welcomeBackPanel != nullptr) {
      welcomeBackPanel->WelcomeBack(amount);
    } else {
      Log::Info("welcome back: " + std::to_string(amount) + " earned while away, paid at once");
      economy->AddToBalance(amount, false);
    }
  } else {
    lastOffline = {OfflineOutcome::Kind::AddedSilently, amount};
    economy->AddToBalance(amount, false);
  }
}

void PersistData::QuitStep() {
  if (instance != nullptr) instance->Save();
  AskForReminders();
}

void PersistData::AskForReminders() {
  if (GameData.Cities.empty()) return;
  const std::string language = PlayerPrefs::GetString("Language");
  if (language != "en" && language != "zh") return;
  const bool english = language == "en";
  const auto ask = [english](const Reminder& reminder, float seconds) {
    const int whole = static_cast<int>(seconds);
    const int hours = whole / 3600, minutes = whole % 3600 / 60, rest = whole % 60;
    const std::string title = english ? reminder.titleEn : reminder.titleZh;
    const std::string body = english ? reminder.bodyEn : reminder.bodyZh;
    if (reminders != nullptr) {
      reminders->ScheduleNotification(hours, minutes, rest, title, body, reminder.id);
    } else {
      Log::Info(std::string("reminder ") + reminder.id + " in " + std::to_string(hours) + "h " +
                std::to_string(minutes) + "m " + std::to_string(rest) + "s: " + title + " / " + body);
    }
  };
  ask(kOfflineFull, OfflineCap(GameData.ActiveCity()));
  if (GameData.Boosts.ProfitBoostDuration > 0) ask(kBoostEnded, GameData.Boosts.ProfitBoostDuration);
}

}  // namespace omnibus
