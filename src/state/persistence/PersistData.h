#pragma once
// The scene singleton that owns the game-state tree and keeps it on disk: it loads the tree
// when its object is enabled and when the application regains focus, saves it every 8 s of game
// time, when disabled and when the application loses focus or quits, and on every load settles
// the time spent away (timers, the profit boost and the offline earnings). A save is taken on the
// main thread and written by SaveWriter's thread; leaving (quit, focus loss, disable, teardown)
// and every load wait for the writes handed over before them.

#include "platform/clock/DateTime.h"
#include "platform/core/Behaviour.h"
#include "platform/events/Notification.h"
#include "state/model/NewGameDataModel.h"
#include "state/persistence/PersistHooks.h"
#include "state/persistence/SaveDictionary.h"
#include "state/persistence/SaveWriter.h"

#include <filesystem>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace omnibus {

struct GameDataModel;

/// How the offline earnings of the last load were paid.
struct OfflineOutcome {
  enum class Kind { WelcomeBack, AddedSilently };
  Kind kind = Kind::AddedSilently;
  double amount = 0;  ///< Money; negative when the clock was set back.
};

/// The first live object registers itself as `instance`; a later one destroys itself.
/// Needs the economy core (GameHandler) registered before it is enabled; without it the load
/// keeps the saved balance in the tree and pays no offline earnings.
class PersistData : public Behaviour {
 public:
  /// What is written to the file; refilled before every save.
  struct newSaveData {
    SaveDictionary dic;
    DateTime TimeStamp;
  };

  static constexpr float MAX_BOOST_TIME = 28800;          ///< Seconds.
  static constexpr float FREE_REWARD_RESET_TIME = 14400;  ///< Seconds.

  static inline PersistData* instance = nullptr;
  /// Raised at the end of every load.
  static inline Notification OnloadDataComplete;
  /// Registered by the main screen; while none is, offline earnings that would be offered are
  /// paid at once (and logged), so they are never lost.
  static inline WelcomeBackPanel* welcomeBackPanel = nullptr;
  /// Registered by the notification entry point; while none is, reminders are log lines.
  static inline ReminderRequests* reminders = nullptr;
  /// Asks `reminders` for `reminder` in `seconds` (whole seconds, split into hours, minutes and
  /// seconds) in the "Language" preference's words: English for "en", Chinese for "zh", and not
  /// at all for anything else.
  static void AskForReminder(const ReminderText& reminder, double seconds);

  newSaveData newSave;
  std::string GameFilePath;                        ///< The data folder + "/userData".
  std::string GameFileName = "/default_1.5.dat";
  std::string GameFile_OldName = "/default.dat";
  bool gamePaused = false;

  /// The live game state; a fresh empty tree (no cities) until a game is put in place.
  NewGameDataModel GameData;
  /// The dictionary last read from the save file.
  SaveDictionary readDic;

  /// Set by a load that found the save damaged (kept aside) or unconvertible: what happened and
  /// what the game started from, for the main screen to tell the player once. Empty otherwise.
  std::string SaveProblem;
  /// How the last load paid the offline earnings.
  OfflineOutcome lastOffline;

  /// A new game built from the tuning table (DefaultGameData.h); a new tree on every read.
  NewGameDataModel DefaultGameData() const;
  static NewGameDataModel StaticDefData();

  /// The tree of the registered instance; throws std::logic_error when there is none, since every
  /// derived value of the records needs it.
  static NewGameDataModel& LiveGameData();

  /// GameFilePath + "/" + the name (the doubled separator is harmless).
  std::filesystem::path SaveFile() const;
  std::filesystem::path LegacyFile() const;

  /// Collects and encodes the save, then hands it to the writer's thread, which writes it. A
  /// failure, here or in the write, is logged and told (StorageNotices) on the main thread at the
  /// next frame or wait, and ends that attempt only.
  void Save();
  /// Returns once every save taken so far is on disk or has failed, with the failures told.
  void WaitForSaves();
  /// Save, then WaitForSaves: why the save is not on disk (told as any failed save is), empty
  /// when it is.
  std::string SaveAndWait();
  /// The save file was replaced under the game (an imported save): from now until the next Load
  /// reads it, Save leaves it alone (with a log line), so that neither the autosave nor the save
  /// of leaving the scene writes the game in memory over it.
  void HoldSavesUntilLoad();
  /// Replaces the disk work of the saves (tests make it slow, failing or counted).
  void UseDiskStep(SaveWriter::DiskStep step);
  /// Waits for the saves taken so far, then reads the file (or the legacy one, or builds a new
  /// game), settles the time away, pays the offline earnings and raises OnloadDataComplete. Always completes; a damaged save is kept
  /// aside and the game starts from its backup or a new game (see SaveProblem).
  void Load();
  void CollectDataToSave();
  static SaveDictionary WriteDataToDictionary(const NewGameDataModel& data);
  /// Replaces GameData by a new game with the dictionary's values written over it and
  /// remembers the dictionary. Throws MissingSaveKeyError, leaving GameData as it was.
  void ReadDataFromDictionary(const SaveDictionary& dic);
  /// Offline earnings for `idleTime` seconds: 2 % of the live income rate.
  double LoadBusinesses(double idleTime) const;
  NewGameDataModel ConvertOldVersionDataToNew(const GameDataModel& oldData) const;

  /// The index of the city whose scene is being played (its build index - 1); -1 outside a
  /// city scene.
  static int PlayedCityIndex();

  void Awake() override;
  void Start() override;
  /// Tells what the writes finished since the last frame came to.
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationFocus(bool hasFocus) override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;

 private:
  /// Load steps 1-3: the tree from the legacy file, the current file, its backup or the tuning
  /// (SavedGame.h), then the files set aside or deleted as the choice says.
  void PlaceSavedGame();
  /// Where a damaged file went (or where it stays, when it could not be moved), and a sentence
  /// saying so.
  struct KeptFile {
    std::string shownPath;
    std::string sentence;
  };
  static KeptFile KeepDamagedAside(const std::filesystem::path& file);
  /// Load steps 4-14.
  void SettleTimeAway();
  /// Saves and waits until the save is on disk, then asks for the reminders of the time away.
  void QuitStep();
  void AskForReminders();
  /// Logs and tells the outcomes of the finished writes, as a save that failed on this thread is.
  void ReportWrites();

  // Kept from one save to the next, so that once they have grown a save allocates nothing.
  std::vector<std::uint8_t> saveBytes_;
  std::string savePathsFor_;            ///< GameFilePath + GameFileName the two paths are for.
  std::filesystem::path saveFile_;
  std::filesystem::path backupFile_;
  SaveWriter writer_;
  std::vector<SaveWriter::Outcome> outcomes_;  ///< Kept between reports, empty between them.
  std::string lastSaveError_;           ///< Why the last save reported failed; empty after a good one.
  bool savesHeld_ = false;              ///< HoldSavesUntilLoad.
};

}  // namespace omnibus
