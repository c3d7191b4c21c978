/*
 * Keeps the running game's state tree in step with its save file and settles the time the player
 * was away. Loading chooses a tree from the legacy, current or backup file or a new game, stores
 * it in GameData, moves the timers on, hands the balances to the economy and works out the offline
 * earnings. Saving takes the balances back from the economy, encodes the tree and submits the
 * bytes to writer_, whose outcomes ReportWrites gathers later. Load waits for pending writes
 * before it reads, and the disable, focus-loss and quit paths wait after they save.
 */
#include "state/persistence/PersistData.h"

#include "platform/clock/LocalClock.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "progression/statistics/PlayStatistics.h"
#include "state/economy/GameHandler.h"
#include "state/persistence/LegacyConversion.h"
#include "state/persistence/SaveFiles.h"
#include "state/persistence/SavedGame.h"
#include "state/persistence/StorageNotices.h"
#include "state/tuning/DefaultGameData.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace omnibus {

namespace {

constexpr float kAutosaveSeconds = 8;
// The float literal widens to about 0.01999999955, not 0.02; a double literal here would change
// every payout slightly.
constexpr double kOfflineShare = 0.02f;  // the single-precision factor, widened

/// The offline cap of the active city: 4 h, plus 4 h for each gas tank built.
float OfflineCap(const NewCityModel& city) {
  const int tanks = (city.GasTank1.IsUnlocked ? 1 : 0) + (city.GasTank2.IsUnlocked ? 1 : 0);
  return tanks == 2 ? 43200.0f : tanks == 1 ? 28800.0f : 14400.0f;
}

constexpr float kTimeTravelCooldown = 600;  ///< Seconds a time-travel advert locks the row.
constexpr float kLowestTimer = -std::numeric_limits<float>::max();
constexpr float kHighestTimer = std::numeric_limits<float>::max();

/// `value` within [lowest, highest] (`fallback` when it is not a number), logging a change.
float KeptTimer(const char* name, float value, float fallback, float lowest, float highest) {
  // NaN is caught first because std::clamp would return it unchanged. The comparison below is
  // negated so that NaN, which equals nothing, is logged too.
  const float kept = std::isnan(value) ? fallback : std::clamp(value, lowest, highest);
  if (!(kept == value)) {
    Log::Warning(std::string(name) + " = " + std::to_string(value) + " is outside what the game keeps; using " +
                 std::to_string(kept));
  }
  return kept;
}

/// Whole seconds of a reminder's delay: never negative, and within an int.
int WholeSeconds(double seconds) {
  // The negated test also sends NaN to 0. The upper bound matters because casting a double beyond
  // int's range is undefined behaviour.
  if (!(seconds > 0)) return 0;
  return seconds >= static_cast<double>(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                                         : static_cast<int>(seconds);
}

/// A save that could not be made: the log, and the player at the next notice.
void TellSaveFailed(const std::string& reason) {
  Log::Error("game not saved (trying again at the next autosave): " + reason);
  StorageNotices::Post({StorageNotice::Kind::SaveFailed, {}, reason, false});
}

GameHandler* LiveEconomy() {
  GameHandler* economy = GameHandler::instance;
  return economy != nullptr && !economy->IsDestroyed() ? economy : nullptr;
}

/// The economy whose balances a save takes. When a scene is left its objects go one after another,
/// so the economy core may already be on its way out as this object saves; it holds the balances
/// until it is freed at the end of the frame, when it leaves `instance`.
GameHandler* EconomyToSave() { return GameHandler::instance; }

constexpr ReminderText kOfflineFull{"ntf_01", "Come Back!",
                                "Your offline earnings has reached to maximum, collect now",
                                "快回去领取奖励!", "你的离线奖励要爆满了，还不赶快去领取!"};
constexpr ReminderText kBoostEnded{"ntf_02", "Boost your profits",
                               "Profit boost has ended, start a new one", "加速你的收益!",
                               "快去加速收益，挣钱不能停!"};

}  // namespace

NewGameDataModel PersistData::DefaultGameData() const { return CreateDefaultGameData(); }

NewGameDataModel PersistData::StaticDefData() { return CreateDefaultGameData(); }

NewGameDataModel& PersistData::LiveGameData() {
  if (instance == nullptr) {
    throw std::logic_error("no live PersistData: create its object before reading game values");
  }
  // Load assigns a whole new tree to GameData, so references to its cities should be fetched again
  // after a load and not kept.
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
  // The object already in charge wins: a second one destroys itself before it touches instance.
  // One that is marked destroyed no longer counts and is replaced.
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

void PersistData::Update() { ReportWrites(); }

void PersistData::OnEnable() {
  // Load builds its paths from GameFilePath, so Awake must have run on the instance before this.
  if (instance != nullptr) instance->Load();
}

void PersistData::OnDisable() {
  // The scene goes (relocation reads the file back at once) or the game ends.
  if (instance == nullptr) return;
  instance->Save();
  instance->WaitForSaves();
}

void PersistData::OnDestroy() {
  WaitForSaves();
  // A duplicate turned away in Awake also ends here, and it must not clear the pointer to the
  // object that stays.
  if (instance == this) instance = nullptr;
}

// Losing focus saves and regaining it loads, so the time between goes through SettleTimeAway like
// any other absence. Gaining focus without an earlier loss or pause leaves gamePaused false and
// reloads nothing.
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
  // The qualifier is needed: inside the class the plain name finds this member first, and the call
  // would recurse without end.
  return omnibus::WriteDataToDictionary(data);
}

void PersistData::CollectDataToSave() {
  GameHandler* economy = EconomyToSave();
  // The debt is cleared in the economy itself and not just in the copy below, so play and file
  // agree on 0.
  if (economy != nullptr && economy->CurrentBalance < 0) economy->SetBalance(0);
  // The tuning table's city count never changes during a run; count it once.
  static const int cities = static_cast<int>(StaticDefData().Cities.size());
  // The city of the running scene is the first choice for a repair, and clamping the second. With
  // 5 cities and a stored index of 9, build index 3 gives city 2; in the start-up scene the result
  // is 4.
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
  // The stamp marks when the data was collected, not when the bytes reach the disk.
  // GameData.TimeStamp is left alone here.
  newSave.TimeStamp = LocalClock::Now();
  omnibus::WriteDataToDictionary(GameData, newSave.dic);
}

void PersistData::Save() {
  // A tree without cities was never loaded; writing it would replace the player's save.
  if (GameData.Cities.empty()) {
    Log::Warning("not saving: no game has been loaded yet");
    return;
  }
  if (savesHeld_) {
    Log::Info("not saving: the save file was replaced and is about to be loaded");
    return;
  }
  // Exceptions end in this function, so a failed save becomes a log entry and a notice while play
  // goes on to the next autosave.
  try {
    CollectDataToSave();
    EncodeCurrentSave(newSave.dic, newSave.TimeStamp, saveBytes_);
    // The paths are kept between saves, and rebuilt only when GameFilePath or the name changed.
    const bool samePaths = savePathsFor_.size() == GameFilePath.size() + GameFileName.size() &&
                           savePathsFor_.starts_with(GameFilePath) && savePathsFor_.ends_with(GameFileName);
    // Equal total length, prefix and suffix together mean savePathsFor_ equals the two names
    // joined, which is checked without building that string at each autosave.
    if (!samePaths) {
      savePathsFor_ = GameFilePath + GameFileName;
      saveFile_ = SaveFile();
      backupFile_ = BackupOf(saveFile_);
    }
    writer_.Submit(saveBytes_, saveFile_, backupFile_);
  } catch (const std::exception& e) {
    // A failure before Submit produces no outcome for ReportWrites to collect, so it is recorded
    // here.
    lastSaveError_ = e.what();
    TellSaveFailed(e.what());
  }
}

void PersistData::WaitForSaves() {
  writer_.Wait();
  ReportWrites();
}

std::string PersistData::SaveAndWait() {
  // Save only logs in these two cases, which would leave lastSaveError_ empty and read as success;
  // hence both are tested here first. An empty return means saved.
  if (GameData.Cities.empty()) return "no game has been loaded yet";
  if (savesHeld_) return "the save file was replaced and is about to be loaded";
  lastSaveError_.clear();
  Save();
  WaitForSaves();
  return lastSaveError_;
}

void PersistData::HoldSavesUntilLoad() {
  // The wait comes first so that a write already submitted cannot land on top of the replacement
  // file. The hold then lasts until Load lifts it.
  WaitForSaves();
  savesHeld_ = true;
}

void PersistData::UseDiskStep(SaveWriter::DiskStep step) { writer_.UseDiskStep(std::move(step)); }

void PersistData::ReportWrites() {
  writer_.TakeOutcomes(outcomes_);
  for (const SaveWriter::Outcome& outcome : outcomes_) {
    // Each outcome overwrites the one before, so a success clears an earlier error and also
    // resolves the player's SaveFailed notice.
    lastSaveError_ = outcome.error;
    if (outcome.error.empty()) {
      StorageNotices::Resolve(StorageNotice::Kind::SaveFailed);
    } else {
      TellSaveFailed(outcome.error);
    }
  }
  outcomes_.clear();
}

void PersistData::ReadDataFromDictionary(const SaveDictionary& dic) {
  // The dictionary is read over a new game's tree. The active quest lives in PlayerPrefs and not
  // in GameData, so it is stored separately below.
  DictionaryReadResult read = ReadDictionaryOver(dic, DefaultGameData(), PlayedCityIndex());
  GameData = std::move(read.data);
  readDic = dic;
  for (const std::string& repair : read.repairs) Log::Warning("save repaired: " + repair);
  if (read.hasActiveQuest) PlayerPrefs::SetInt("ActiveQuest", read.activeQuest);
}

// At a profit of 100 per second, 14400 idle seconds give about 100 × 14400 × 0.02 = 28800. Without
// a live economy the result is 0.
double PersistData::LoadBusinesses(double idleTime) const {
  GameHandler* economy = LiveEconomy();
  if (economy == nullptr) return 0;
  return economy->ProfitPerSecond() * idleTime * kOfflineShare;
}

NewGameDataModel PersistData::ConvertOldVersionDataToNew(const GameDataModel& oldData) const {
  return omnibus::ConvertOldVersionDataToNew(oldData, DefaultGameData());
}

void PersistData::PlaceSavedGame() {
  SaveProblem.clear();
  const std::filesystem::path file = SaveFile();
  RemoveStaleTemporaries(file);
  SavedGameChoice choice = ChooseSavedGame(LegacyFile(), file, PlayedCityIndex());
  const char* repairedWhat = choice.source == SavedGameSource::Legacy ? "legacy save repaired: " : "save repaired: ";
  for (const std::string& repair : choice.repairs) Log::Warning(repairedWhat + repair);

  if (!choice.legacyProblem.empty()) {
    SaveProblem = "The save of an earlier version could not be converted (" + choice.legacyProblem +
                  "); it stays in place.";
    Log::Error("legacy save " + LegacyFile().string() + " not converted, left in place: " + choice.legacyProblem);
    StorageNotices::Post({StorageNotice::Kind::LegacyNotConverted, LegacyFile().string(), choice.legacyProblem, false});
  }
  if (choice.source == SavedGameSource::Legacy) {
    // The error_code overload does not throw, so a file that cannot be deleted costs a warning and
    // not the load.
    std::error_code error;
    std::filesystem::remove(LegacyFile(), error);
    if (error) Log::Warning("the converted legacy save could not be deleted: " + error.message());
    Log::Info("converted the legacy save " + LegacyFile().string());
  }
  // Just these two sources bring a save dictionary; after a conversion or a new game readDic keeps
  // what it held.
  if (choice.source == SavedGameSource::Current || choice.source == SavedGameSource::Backup) {
    readDic = std::move(choice.dic);
    if (choice.hasActiveQuest) PlayerPrefs::SetInt("ActiveQuest", choice.activeQuest);
  }
  GameData = std::move(choice.data);
  // A backup chosen without reported damage means the main file was absent, so there is nothing to
  // set aside and a warning is enough.
  if (choice.source == SavedGameSource::Backup && choice.currentDamage.empty()) {
    Log::Warning("the save file " + file.string() + " was missing; the game continues from its backup");
  }

  // Never overwrite a damaged save: its bytes stay beside it, and the game goes on from the
  // last good save, or from a new game.
  const bool fromBackup = choice.source == SavedGameSource::Backup;
  std::string problem;
  if (!choice.currentDamage.empty()) {
    const KeptFile kept = KeepDamagedAside(file);
    problem = "The save file was damaged (" + choice.currentDamage + "). " + kept.sentence;
    StorageNotices::Post({StorageNotice::Kind::SaveKeptAside, kept.shownPath, choice.currentDamage, fromBackup});
  }
  if (!choice.backupProblem.empty()) {
    const KeptFile kept = KeepDamagedAside(BackupOf(file));
    problem += (problem.empty() ? "" : " ") + std::string("The backup was damaged (") + choice.backupProblem +
               "). " + kept.sentence;
    StorageNotices::Post({StorageNotice::Kind::BackupKeptAside, kept.shownPath, choice.backupProblem, false});
  }
  // Returning here leaves SaveProblem as the legacy step set it, or empty.
  if (problem.empty()) return;
  SaveProblem = problem + " The game continues from " + (fromBackup ? "the previous save" : "a new game") + ".";
  Log::Error(SaveProblem);
}

PersistData::KeptFile PersistData::KeepDamagedAside(const std::filesystem::path& file) {
  try {
    // A failed move must not stop the load, so the exception becomes part of the sentence and the
    // path shown is then the file's original place.
    const std::string keptAs = SetAsideDamaged(file).lexically_normal().string();
    return {keptAs, "It was kept as " + keptAs + "."};
  } catch (const std::exception& e) {
    return {file.lexically_normal().string(), std::string("It could not be moved aside: ") + e.what() + "."};
  }
}

void PersistData::Load() {
  // The file read must be the last one saved.
  WaitForSaves();
  savesHeld_ = false;
  // The order is fixed: settling reads the time stamp and timers just placed in GameData, and
  // listeners of OnloadDataComplete must find them already settled.
  PlaceSavedGame();
  SettleTimeAway();
  OnloadDataComplete.Raise();
}

void PersistData::SettleTimeAway() {
  // This is negative when the clock was set back since the save; the timers below then grow, and
  // KeptTimer holds them at their upper bounds.
  const double away = GameData.TimeStamp.SecondsUntil(LocalClock::Now());
  const float awayF = static_cast<float>(away);

  // The timers are kept within the ranges play itself keeps them in, before and after the time
  // away: a hand-edited file or a clock set back by years would otherwise grow them without end.
  if (away > 600) {
    // An absence longer than 600 seconds outlasts the whole cooldown, so the stored value need not
    // be read.
    PlayerPrefs::SetFloat("TimeTravelCooldown", 0);
  } else {
    // Stored 100 less 300 away gives -200, which the lower bound permits. With the clock 1000
    // seconds back, stored 500 becomes 1500 and is cut to 600.
    const float stored = KeptTimer("TimeTravelCooldown", PlayerPrefs::GetFloat("TimeTravelCooldown", 0), 0,
                                   kLowestTimer, kTimeTravelCooldown);
    PlayerPrefs::SetFloat("TimeTravelCooldown",
                          KeptTimer("TimeTravelCooldown", stored - awayF, 0, kLowestTimer, kTimeTravelCooldown));
  }
  // Unlike the others this timer counts up: 3000 stored and 500 away give 3500. A missing entry
  // starts at 86400.
  const float subscription = KeptTimer("Subs1Timer", PlayerPrefs::GetFloat("Subs1Timer", 86400), 86400, 0, kHighestTimer);
  PlayerPrefs::SetFloat("Subs1Timer", KeptTimer("Subs1Timer", subscription + awayF, 86400, 0, kHighestTimer));

  BoostModel& boosts = GameData.Boosts;
  boosts.ProfitBoostDuration = KeptTimer("ProfitBoostDuration", boosts.ProfitBoostDuration, 0, 0, MAX_BOOST_TIME);
  // This must be taken before the duration is reduced below, since it measures how much of the
  // absence the boost covered.
  const double boosted = std::min(away, static_cast<double>(boosts.ProfitBoostDuration));
  if (boosts.ProfitBoostDuration > 0) {
    boosts.ProfitBoostDuration -= awayF;
    // Ordinary expiry is set to 0 before KeptTimer sees it; otherwise every boost that ran out
    // while away would be logged as a bad value.
    if (boosts.ProfitBoostDuration < 0) boosts.ProfitBoostDuration = 0;
    boosts.ProfitBoostDuration = KeptTimer("ProfitBoostDuration", boosts.ProfitBoostDuration, 0, 0, MAX_BOOST_TIME);
  }
  // A timer at the full reset value is not running and is skipped. With 50 left and 80 away it
  // falls to -30 and returns to that value, which stops it.
  if (boosts.FreeRewardTimer < FREE_REWARD_RESET_TIME) {
    boosts.FreeRewardTimer -= awayF;
    if (boosts.FreeRewardTimer < 0) boosts.FreeRewardTimer = FREE_REWARD_RESET_TIME;
    boosts.FreeRewardTimer = KeptTimer("FreeRewardTimer", boosts.FreeRewardTimer, FREE_REWARD_RESET_TIME, 0,
                                       FREE_REWARD_RESET_TIME);
  }
  const double capped = std::min(away, static_cast<double>(OfflineCap(GameData.ActiveCity())));

  GameHandler* economy = LiveEconomy();
  if (economy == nullptr) {
    Log::Error("no economy core when the game was loaded: offline earnings not paid");
    lastOffline = {};
    return;
  }
  // Balances go in before any earnings, because SetBalance afterwards would wipe them out. Later
  // saves also read these balances back from the economy.
  economy->SetBalance(GameData.CurrentBalance);
  economy->SetGemBalance(GameData.CurrentGemBalance);
  // Boosted seconds are added on top of the capped ones: 20000 away with 1800 of boost and no tank
  // pays for 1800 + 14400 = 16200 seconds.
  const double amount = LoadBusinesses(boosted + capped);
  // Absences under a minute are added without a welcome, so a brief loss of focus does not bring
  // up the panel.
  if (capped >= 60 && amount > 0) {
    lastOffline = {OfflineOutcome::Kind::WelcomeBack, amount};
    // With a panel present nothing is credited here; the amount is just handed over. The branch
    // without one pays at once.
    if (welcomeBackPanel != nullptr) {
      welcomeBackPanel->WelcomeBack(amount);
    } else {
      Log::Info("welcome back: " + std::to_string(amount) + " earned while away, paid at once");
      economy->AddToBalance(amount, false);
      PlayStatistics::OfflineEarningsCollected(amount);
    }
  } else {
    lastOffline = {OfflineOutcome::Kind::AddedSilently, amount};
    economy->AddToBalance(amount, false);
    PlayStatistics::OfflineEarningsCollected(amount);
  }
}

void PersistData::QuitStep() {
  // The game may be gone once it loses focus or quits: the save is on disk before this returns.
  if (instance != nullptr) {
    instance->Save();
    instance->WaitForSaves();
  }
  AskForReminders();
}

void PersistData::AskForReminders() {
  // ActiveCity needs a loaded tree, and focus can be lost before there is one.
  if (GameData.Cities.empty()) return;
  AskForReminder(kOfflineFull, OfflineCap(GameData.ActiveCity()));
  if (GameData.Boosts.ProfitBoostDuration > 0) AskForReminder(kBoostEnded, GameData.Boosts.ProfitBoostDuration);
}

void PersistData::AskForReminder(const ReminderText& reminder, double seconds) {
  const std::string language = PlayerPrefs::GetString("Language");
  // Texts exist in these two languages alone, so with another setting, or none, no reminder is
  // scheduled.
  if (language != "en" && language != "zh") return;
  const bool english = language == "en";
  const int whole = WholeSeconds(seconds);
  // For example, 5430 seconds split into 1 hour, 30 minutes and 30 seconds.
  const int hours = whole / 3600, minutes = whole % 3600 / 60, rest = whole % 60;
  const std::string title = english ? reminder.titleEn : reminder.titleZh;
  const std::string body = english ? reminder.bodyEn : reminder.bodyZh;
  if (reminders != nullptr) {
    reminders->ScheduleNotification(hours, minutes, rest, title, body, reminder.id);
  } else {
    Log::Info(std::string("reminder ") + reminder.id + " in " + std::to_string(hours) + "h " +
              std::to_string(minutes) + "m " + std::to_string(rest) + "s: " + title + " / " + body);
  }
}

}  // namespace omnibus
