// When the game saves, what a save holds, and how a damaged save is kept and recovered from.

#include "platform/LogCapture.h"
#include "state/legacy/LegacyFixture.h"
#include "platform/TempFolder.h"
#include "platform/clock/LocalClock.h"
#include "platform/core/World.h"
#include "platform/events/Subscription.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/time/Time.h"
#include "state/economy/GameHandler.h"
#include "state/persistence/PersistData.h"
#include "state/persistence/SaveFiles.h"
#include "state/persistence/StartScene.h"
#include "state/persistence/StorageNotices.h"
#include "state/tuning/DefaultGameData.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

namespace omnibus {
namespace {

// The folder, preferences and clock it sets are shared by the process. It must be built before a
// game and outlive it, because a game loads from this folder when created and saves to it when
// torn down.
struct Device {
  test::TempFolder folder;
  PreferenceStore preferences;
  std::filesystem::path UserData() const { return folder.Path() / "userData"; }
  std::filesystem::path SaveFile() const { return UserData() / "default_1.5.dat"; }

  // The clock stands still, so no offline earnings accrue between a save and the next load,
  // however slowly the machine runs.
  Device() {
    DataFolder::SetOverride(folder.Path());
    PlayerPrefs::Use(preferences);
    LocalClock::SetFixed(LocalClock::Now());
  }
  ~Device() {
    LocalClock::SetFixed(std::nullopt);
    DataFolder::SetOverride({});
  }
  // The temporary stream closes at the end of its statement, so a test can read the file on its
  // next line.
  void Write(const std::filesystem::path& file, const std::string& bytes) const {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  double SavedBalance(const std::filesystem::path& file) const {
    // The loop is bound to a member of the returned save, which keeps the whole temporary alive
    // until the loop ends.
    for (const auto& [key, value] : ReadCurrentSave(file).dic)
      if (key == "CurrentBalance") return value;
    // No test here saves a balance of -1, so it marks a save without the key.
    return -1;
  }
};

// The members are initialised in the order they stand in, and that order matters: the persistence
// object loads as it is created and puts the balance into the economy, which must exist by then.
struct Game {
  World world;
  GameHandler& economy = world.CreateGameObject("GameHandler").AddComponent<GameHandler>();
  PersistData& persist = world.CreateGameObject("PersistData").AddComponent<PersistData>();
  /// A save that is on disk when this returns.
  void SaveNow() {
    persist.Save();
    persist.WaitForSaves();
  }
};

// The 1e-9 absorbs the rounding error of adding 0.1 again and again: 4.3 s is 43 frames, and a sum
// just short of 4.3 must not add a 44th.
void RunGameSeconds(World& world, double seconds) {
  for (double t = 0; t < seconds - 1e-9; t += 0.1) world.Frame(0.1);
}

double BalanceIn(const SaveDictionary& dic) {
  for (const auto& [key, value] : dic)
    if (key == "CurrentBalance") return value;
  return -1;
}

/// The real disk work, slowed down and watched: a save stays on its way to the disk long enough
/// for whatever does not wait for it to read the file before it lands.
struct SlowDisk {
  std::chrono::milliseconds slowness{30};
  // Guards the two lists while a step writes them. The tests read them without it, but only after
  // waiting for the saves or after the game is gone.
  std::mutex mutex;
  std::vector<double> balances;  ///< Of the saves written, in the order written.
  std::vector<std::thread::id> threads;

  // The step keeps a pointer to this object, so the disk must be declared before the game that
  // uses it; the game's teardown still saves through it.
  SaveWriter::DiskStep Step() {
    return [this](const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                  const std::filesystem::path& backup) {
      std::this_thread::sleep_for(slowness);
      WriteCurrentSave(file, bytes, backup);
      const std::lock_guard lock(mutex);
      // The balance is taken from the bytes handed over, not from the file, so the list keeps what
      // each write was given even after a later one has replaced the file.
      balances.push_back(BalanceIn(DecodeCurrentSave(bytes).dic));
      threads.push_back(std::this_thread::get_id());
    };
  }
};

// The number of writes is left open, since 30 quick saves need not lead to 30 writes. What must
// hold is that no older balance lands after a newer one and that the last one taken is written.
TEST(PersistSave, SavesLandInTheOrderTakenAndTheFileEndsWithTheLast) {
  Device device;
  SlowDisk disk;
  Game game;
  game.persist.UseDiskStep(disk.Step());
  for (int balance = 1; balance <= 30; ++balance) {
    game.economy.SetBalance(balance);
    game.persist.Save();
  }
  game.persist.WaitForSaves();
  ASSERT_FALSE(disk.balances.empty());
  // Looks for a neighbouring pair that falls or repeats; finding none means strictly rising.
  // Balances 1, 4, 30 would pass, while 4, 4, 30 would not.
  EXPECT_EQ(std::adjacent_find(disk.balances.begin(), disk.balances.end(), std::greater_equal<>()),
            disk.balances.end());
  EXPECT_EQ(disk.balances.back(), 30);
  EXPECT_EQ(device.SavedBalance(device.SaveFile()), 30);
  if (disk.balances.size() >= 2) {
    // Each write turns the file it replaces into the backup, so the backup holds the last balance
    // but one.
    EXPECT_EQ(device.SavedBalance(BackupOf(device.SaveFile())), disk.balances[disk.balances.size() - 2]);
  }
}

TEST(PersistSave, LeavingAndLoadingWaitForTheSaveOnItsWay) {
  struct Case {
    const char* name;
    /// What the file (or the game loaded from it) holds once the step has returned.
    std::function<double(Device&, std::unique_ptr<Game>&)> balanceAfter;
  };
  // A result of -1 means the step returned before the first save reached the disk.
  const auto onFile = [](Device& device) {
    return std::filesystem::exists(device.SaveFile()) ? device.SavedBalance(device.SaveFile()) : -1;
  };
  const Case cases[] = {
      {"quit", [&](Device& d, std::unique_ptr<Game>& g) { g->world.ApplicationQuit(); return onFile(d); }},
      {"focus lost", [&](Device& d, std::unique_ptr<Game>& g) { g->world.ApplicationFocus(false); return onFile(d); }},
      {"disabled", [&](Device& d, std::unique_ptr<Game>& g) { g->persist.SetEnabled(false); return onFile(d); }},
      {"scene torn down", [&](Device& d, std::unique_ptr<Game>& g) { g.reset(); return onFile(d); }},
      {"load", [](Device&, std::unique_ptr<Game>& g) {
         // The 5 exists only in memory and is set after the save of 1000 was taken. Getting 1000
         // back shows that the load waited for that save and then read it.
         g->economy.SetBalance(5);
         g->persist.Load();
         return g->economy.CurrentBalance;
       }},
  };
  for (const Case& c : cases) {
    Device device;
    SlowDisk disk;
    auto game = std::make_unique<Game>();
    game->persist.UseDiskStep(disk.Step());
    game->economy.SetBalance(1000);
    // The write sleeps for 30 ms first, so each step below begins while this save is still on its
    // way.
    game->persist.Save();
    EXPECT_NEAR(c.balanceAfter(device, game), 1000, 1e-3) << c.name;
  }
}

TEST(PersistSave, SaveAndWaitSaysWhyTheSaveIsNotOnDisk) {
  Device device;
  StorageNotices::Clear();
  Game game;
  game.economy.SetBalance(1000);
  EXPECT_EQ(game.persist.SaveAndWait(), "");
  EXPECT_EQ(device.SavedBalance(device.SaveFile()), 1000);
  // This step throws before it touches the file, so 2000 stays in memory and the file keeps 1000.
  game.persist.UseDiskStep([](const std::filesystem::path&, std::span<const std::uint8_t>,
                              const std::filesystem::path&) { throw std::runtime_error("no space left on device"); });
  game.economy.SetBalance(2000);
  // The text of the exception comes back to the caller; an empty string means the save is on disk.
  EXPECT_EQ(game.persist.SaveAndWait(), "no space left on device");
  EXPECT_EQ(device.SavedBalance(device.SaveFile()), 1000);
  StorageNotices::Clear();
}

TEST(PersistSave, AFileReplacedUnderTheGameIsNotWrittenOverUntilItIsLoaded) {
  Device device;
  Game game;
  game.economy.SetBalance(1000);
  game.SaveNow();
  NewGameDataModel imported = CreateDefaultGameData();
  imported.CurrentBalance = 42;
  WriteCurrentSave(device.SaveFile(), EncodeCurrentSave(WriteDataToDictionary(imported), LocalClock::Now()));
  // The file now holds 42 while the game still holds 1000. Without the hold, the next autosave,
  // due within the 9 s below, would replace the imported save.
  game.persist.HoldSavesUntilLoad();
  // The autosave, the quit step and the save on leaving the scene all leave it alone.
  RunGameSeconds(game.world, 9);
  game.world.ApplicationQuit();
  game.persist.SetEnabled(false);
  EXPECT_EQ(game.persist.SaveAndWait(), "the save file was replaced and is about to be loaded");
  EXPECT_EQ(device.SavedBalance(device.SaveFile()), 42);
  // Once it is loaded, the game saves again.
  game.persist.SetEnabled(true);
  // Enabling the object again loads the file, and that load is what ends the hold.
  EXPECT_NEAR(game.economy.CurrentBalance, 42, 1e-3);
  game.economy.SetBalance(43);
  EXPECT_EQ(game.persist.SaveAndWait(), "");
  EXPECT_EQ(device.SavedBalance(device.SaveFile()), 43);
}

/// The threads the log's error lines were written on, while it lives.
struct ErrorThreads {
  std::vector<std::thread::id> ids;
  ErrorThreads() {
    Log::SetSink([this](LogLevel level, std::string_view) {
      if (level == LogLevel::Error) ids.push_back(std::this_thread::get_id());
    });
  }
  ~ErrorThreads() { Log::SetSink({}); }
};

TEST(PersistSave, AWriteThatFailsIsToldOnTheMainThread) {
  struct Case {
    const char* name;
    bool fullDisk;  ///< else a file stands where the save folder should be
    const char* reason;
  };
  for (const Case& c : {Case{"disk full", true, "no space left on device"},
                        Case{"folder in the way", false, "Not a directory"}}) {
    Device device;
    // Notices are shared by the process; one left from before must not pass for this case's.
    StorageNotices::Clear();
    // Declared before the game so that it outlives it: the teardown saves once more, and a failure
    // then may still be logged.
    ErrorThreads errors;
    Game game;
    if (c.fullDisk) {
      game.persist.UseDiskStep([](const std::filesystem::path&, std::span<const std::uint8_t>,
                                  const std::filesystem::path&) { throw std::runtime_error("no space left on device"); });
    } else {
      // This case keeps the real disk step. The folder is replaced only after the game has loaded,
      // so the failure comes from the write and carries the system's own message.
      std::filesystem::remove_all(device.UserData());
      device.Write(device.UserData(), "in the way");
    }
    game.persist.Save();
    // The frames go on while the writer works; one of them tells the player.
    std::optional<StorageNotice> notice;
    // The number of frames is bounded, so a notice that never comes fails the test after some ten
    // seconds and does not hang it.
    for (int frame = 0; frame < 10000 && !notice; ++frame) {
      game.world.Frame(1.0 / 60);
      notice = StorageNotices::Take();
      if (!notice) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(notice) << c.name;
    EXPECT_EQ(notice->kind, StorageNotice::Kind::SaveFailed) << c.name;
    EXPECT_NE(notice->detail.find(c.reason), std::string::npos) << notice->detail;
    ASSERT_FALSE(errors.ids.empty()) << c.name;
    // The count must equal the number of error lines, so a single line logged from the writer's
    // thread fails the test.
    EXPECT_EQ(std::count(errors.ids.begin(), errors.ids.end(), std::this_thread::get_id()),
              static_cast<long>(errors.ids.size()))
        << c.name;
  }
  StorageNotices::Clear();
}

TEST(PersistSave, NoSaveTouchesTheDiskOnTheMainThread) {
  Device device;
  SlowDisk disk;
  disk.slowness = std::chrono::milliseconds(0);
  {
    Game game;
    game.persist.UseDiskStep(disk.Step());
    // The first frame runs Start, which schedules the autosave; the 16.5 s that follow then pass
    // both 8 s and 16 s.
    game.world.Frame(0.01);
    RunGameSeconds(game.world, 16.5);  // two autosaves
    game.persist.Save();
    game.world.ApplicationFocus(false);
    game.world.ApplicationFocus(true);
    game.world.ApplicationQuit();
  }  // and the save of the teardown
  // Without this lower bound, the zero on the next line would also hold if nothing had been
  // written at all.
  EXPECT_GE(disk.threads.size(), 3u);
  EXPECT_EQ(std::count(disk.threads.begin(), disk.threads.end(), std::this_thread::get_id()), 0);
}

TEST(PersistSave, AutosavesEveryEightSecondsOfGameTime) {
  for (const float scale : {1.0f, 2.0f, 0.0f}) {
    // A fresh folder for each scale, so a file saved in the round before cannot count as this
    // round's.
    Device device;
    Game game;
    Time::SetTimeScale(scale);
    game.world.Frame(0.01);  // Start schedules the autosave
    game.economy.SetBalance(1234);
    // At scale 2 this is 8.6 s of game time, past the first autosave; at scale 1 it is 4.3 s, well
    // short of it.
    RunGameSeconds(game.world, 4.3);
    game.persist.WaitForSaves();
    EXPECT_EQ(std::filesystem::exists(device.SaveFile()), scale == 2.0f) << scale;
    // Brings the total to 8.2 real seconds, just past the autosave at scale 1.
    RunGameSeconds(game.world, 3.9);
    game.persist.WaitForSaves();
    // 8 s of game time: 8 real seconds at scale 1, 4 at scale 2, never at scale 0.
    const bool saved = std::filesystem::exists(device.SaveFile());
    EXPECT_EQ(saved, scale != 0.0f) << scale;
    if (saved) {
      EXPECT_EQ(device.SavedBalance(device.SaveFile()), 1234);
    }
    // The scale is shared by the process and would change the timing of later tests.
    Time::SetTimeScale(1);
  }
}

TEST(PersistSave, SavesOnFocusLossAndOnDisableAndLoadsOnFocusRegain) {
  Device device;
  Game game;
  game.economy.SetBalance(77);
  game.world.ApplicationFocus(false);
  // No wait is needed before reading, because losing the focus returns only once the save is on
  // disk.
  EXPECT_EQ(device.SavedBalance(device.SaveFile()), 77);
  EXPECT_TRUE(game.persist.gamePaused);

  // This balance is never saved, so 77 after regaining the focus can only come from the file.
  game.economy.SetBalance(5);
  game.world.ApplicationFocus(true);  // loads the file saved a moment ago
  EXPECT_FALSE(game.persist.gamePaused);
  EXPECT_NEAR(game.economy.CurrentBalance, 77, 1e-3);

  game.economy.SetBalance(88);
  game.persist.SetEnabled(false);
  EXPECT_EQ(device.SavedBalance(device.SaveFile()), 88);
}

TEST(PersistSave, TheGemCountAndANegativeBalanceAreSavedSoundly) {
  Device device;
  Game game;
  game.economy.SetGemBalance(12);
  game.economy.CurrentBalance = -3;  // as left by a caller that bypassed the clamp
  game.SaveNow();
  // Saving corrects the balance in the running game as well as in the file, so the two do not
  // drift apart.
  EXPECT_EQ(game.economy.CurrentBalance, 0);
  const CurrentSave save = ReadCurrentSave(device.SaveFile());
  EXPECT_EQ(save.TimeStamp.Kind, DateTimeKind::Local);
  const auto value = [&save](const std::string& key) {
    for (const auto& [k, v] : save.dic)
      if (k == key) return v;
    // A missing key gives -1, which differs from both expected values, so a lost entry cannot pass
    // for a balance of 0.
    return -1.0;
  };
  EXPECT_EQ(value("CurrentGemBalance"), 12);
  EXPECT_EQ(value("CurrentBalance"), 0);
}

TEST(PersistSave, ADamagedSaveIsKeptAsideAndTheBackupTakesOver) {
  Device device;
  {
    Game game;
    game.economy.SetBalance(100);
    game.SaveNow();
    game.economy.SetBalance(200);
    game.SaveNow();  // the file of balance 100 is now the backup
    game.persist.SetEnabled(false);
  }
  EXPECT_EQ(device.SavedBalance(BackupOf(device.SaveFile())), 200);  // the disable saved again
  const std::string garbage = "this is not a save file";
  device.Write(device.SaveFile(), garbage);

  test::LogCapture log;
  int loads = 0;
  // Subscribed before the game exists, because the event fires while the game is being created.
  Subscription counting(PersistData::OnloadDataComplete, [&loads] { ++loads; });
  Game game;
  // Two files are tried, the damaged one and the backup, but listeners must hear of one load.
  EXPECT_EQ(loads, 1);
  EXPECT_NEAR(game.economy.CurrentBalance, 200, 1e-3);
  EXPECT_NE(game.persist.SaveProblem.find("previous save"), std::string::npos) << game.persist.SaveProblem;
  std::string aside;
  // The test knows only how the name begins, so it searches the folder for that prefix.
  for (const auto& entry : std::filesystem::directory_iterator(device.UserData()))
    if (entry.path().filename().string().rfind("default_1.5.dat.damaged-", 0) == 0) aside = entry.path();
  ASSERT_FALSE(aside.empty());
  EXPECT_EQ(ReadSaveFileBytes(aside), garbage);
  EXPECT_FALSE(log.lines.empty());
}

TEST(PersistSave, ADamagedSaveWithoutBackupStartsANewGame) {
  // The damages are an empty file and one of nine bytes. The length is given because the literal
  // begins with a zero byte and would otherwise make an empty string.
  for (const std::string& damage : {std::string(), std::string("\0\1\0\0\0\xff\xff\xff\xff", 9)}) {
    Device device;
    device.Write(device.SaveFile(), damage);
    test::LogCapture log;
    Game game;
    EXPECT_NEAR(game.economy.CurrentBalance, 500, 1e-2);
    EXPECT_NE(game.persist.SaveProblem.find("a new game"), std::string::npos);
    game.SaveNow();  // the game goes on and saves normally
    EXPECT_NO_THROW(ReadCurrentSave(device.SaveFile()));
  }
}

TEST(PersistSave, NoGoodSaveIsEverWrittenOverAndEveryDamagedOneIsKept) {
  const std::string garbage = "this is not a save file";
  struct Case {
    const char* name;
    bool currentDamaged;   ///< else the save file is missing
    bool backupDamaged;    ///< else the backup holds a balance of 300
    double balance;        ///< what the game goes on with
    std::vector<std::string> kept;  ///< what is kept aside, by name
  };
  const Case cases[] = {
      // A run that set its damaged file aside and ended before its next save.
      {"missing file, good backup", false, false, 300, {}},
      {"missing file, damaged backup", false, true, 500, {"default_1.5.dat.bak.damaged-"}},
      {"both damaged", true, true, 500, {"default_1.5.dat.bak.damaged-", "default_1.5.dat.damaged-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device;
    NewGameDataModel saved = CreateDefaultGameData();
    saved.CurrentBalance = 300;
    std::filesystem::create_directories(device.UserData());
    if (c.currentDamaged) device.Write(device.SaveFile(), garbage);
    if (c.backupDamaged) {
      device.Write(BackupOf(device.SaveFile()), garbage);
    } else {
      const std::vector<std::uint8_t> bytes = EncodeCurrentSave(WriteDataToDictionary(saved), LocalClock::Now());
      // Written straight to the backup's place, since saving through a game would also create the
      // save file that these cases need missing or damaged.
      WriteFileAtomically(BackupOf(device.SaveFile()),
                          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
    test::LogCapture log;
    Game game;
    EXPECT_NEAR(game.economy.CurrentBalance, c.balance, 1e-2);
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(device.UserData())) {
      const std::string name = entry.path().filename().string();
      if (name.find(".damaged-") == std::string::npos) continue;
      EXPECT_EQ(ReadSaveFileBytes(entry.path()), garbage) << name;
      // Cut after the marker, which is 9 characters long, because the rest of the name is not
      // fixed here.
      kept.push_back(name.substr(0, name.find(".damaged-") + 9));
    }
    // A folder is listed in no fixed order. Sorted, ".bak.damaged-" comes before ".damaged-", as
    // the cases list them.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, c.kept);
  }
}

TEST(PersistSave, ALegacyFileIsConvertedOnceAndThenDeleted) {
  Device device;
  const std::vector<std::uint8_t> legacy = test::LegacyFixture{}.Build();
  device.Write(device.UserData() / "default.dat", std::string(legacy.begin(), legacy.end()));
  {
    Game game;
    const NewGameDataModel& data = game.persist.GameData;
    EXPECT_FALSE(std::filesystem::exists(device.UserData() / "default.dat"));
    EXPECT_EQ(data.ActiveCityIndex, 1);
    EXPECT_EQ(data.Cities[0].Station.StationBuildingType, 1);  // a legacy grade of 0 becomes 1
    EXPECT_EQ(data.Cities[1].Bus.TicketLevel, 11);
    EXPECT_EQ(data.Cities[2].Bus.TicketLevel, 1);  // beyond the legacy cities: new-game values
    EXPECT_FALSE(data.Cities[1].FoodStall.IsUnlocked);
    EXPECT_EQ(data.Player.Level, 7);
    EXPECT_EQ(game.persist.lastOffline.kind, OfflineOutcome::Kind::WelcomeBack);  // saved years ago
    EXPECT_FALSE(std::filesystem::exists(device.SaveFile()));  // the next save writes it
    game.persist.Save();
  }
  // The game is gone by now and its teardown waited for the save, so the file can be read at once.
  const SaveDictionary saved = ReadCurrentSave(device.SaveFile()).dic;
  EXPECT_NE(std::find(saved.begin(), saved.end(), std::pair<std::string, double>{"CityBusTicketLevel11", 11}),
            saved.end());
}

TEST(PersistSave, AnUnconvertibleLegacyFileStaysWhereItIs) {
  Device device;
  {
    Game first;
    first.economy.SetBalance(321);
    first.persist.Save();
  }
  // Put there after the first game has ended, so only the second one meets it, next to a good
  // current save.
  device.Write(device.UserData() / "default.dat", "old and broken");
  test::LogCapture log;
  Game game;
  EXPECT_TRUE(std::filesystem::exists(device.UserData() / "default.dat"));
  EXPECT_NEAR(game.economy.CurrentBalance, 321, 1e-3);  // the current file is used
}

TEST(PersistSave, AKilledSaveLoopAlwaysLeavesALoadableSave) {
  Device device;
  {
    // Leaves a good save behind, so a child killed before its first write still leaves a file to
    // read. This game must end before the fork, which copies only the calling thread: a writer
    // thread running here would be missing in the child.
    Game game;
    game.persist.Save();
  }
  std::mt19937 random(7);
  for (int round = 0; round < 25; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves as fast as it can until it is killed.
      Game game;
      // The loop has no way out, so the child never goes on into the parent's part of the test.
      for (int i = 0;; ++i) {
        game.economy.SetBalance(i);
        game.persist.Save();
      }
    }
    // The kill comes 2 to 40 ms after the fork, to hit different moments of a save; the fixed seed
    // repeats the same delays in each run.
    usleep(std::uniform_int_distribution<useconds_t>(2000, 40000)(random));
    kill(child, SIGKILL);
    // Once this returns the child is gone, so nothing can write to the file while it is being
    // read.
    waitpid(child, nullptr, 0);
    EXPECT_NO_THROW(ReadCurrentSave(device.SaveFile())) << "round " << round;
  }
  Game game;
  // An empty problem means the save file itself was loaded, not the backup.
  EXPECT_TRUE(game.persist.SaveProblem.empty());
}

TEST(StartScene, OpensTheCityTheSaveNames) {
  struct Case {
    std::optional<double> activeCity;  ///< nullopt: no save at all
    bool dropKey;
    int expected;
  };
  // The scene is the city's index plus one, held within the nine cities: 3 gives 4, 42 gives 9 and
  // -7 gives 1. NaN, a missing key and a missing save all open the first city.
  for (const Case c : {Case{std::nullopt, false, 1}, Case{3, false, 4}, Case{0, false, 1}, Case{42, false, 9},
                       Case{8, false, 9}, Case{-1, false, 1}, Case{-7, false, 1}, Case{2, true, 1},
                       Case{std::nan(""), false, 1}}) {
    Device device;
    if (c.activeCity) {
      SaveDictionary dic = WriteDataToDictionary(CreateDefaultGameData());
      // The active city is found by its position in the dictionary, so a change in the order of
      // the written keys has to be followed here.
      dic[6].second = *c.activeCity;
      if (c.dropKey) dic.erase(dic.begin() + 6);
      WriteCurrentSave(device.SaveFile(), EncodeCurrentSave(dic, LocalClock::Now()));
    }
    EXPECT_EQ(ChooseStartScene(device.UserData()), c.expected);
  }
  Device damaged;
  damaged.Write(damaged.SaveFile(), "garbage");
  EXPECT_EQ(ChooseStartScene(damaged.UserData()), 1);
}

TEST(StartScene, OpensTheCityTheLoadWillPlayWhenTheSaveIsRefused) {
  const auto saveOf = [](int city, bool complete) {
    SaveDictionary dic = WriteDataToDictionary(CreateDefaultGameData());
    // Set before the erase below, which moves each later entry one place forward.
    dic[6].second = city;
    if (!complete) dic.erase(dic.begin() + 2);  // "Haptic", a key the reader requires
    return EncodeCurrentSave(dic, LocalClock::Now());
  };
  struct Case {
    const char* name;
    std::optional<std::vector<std::uint8_t>> current, backup;
    int expected;
  };
  const Case cases[] = {
      {"damaged file, good backup", std::vector<std::uint8_t>{'x', 'y'}, saveOf(3, true), 4},
      {"file lacking a key, good backup", saveOf(5, false), saveOf(2, true), 3},
      {"file lacking a key, no backup", saveOf(5, false), std::nullopt, 1},
      {"both refused", saveOf(5, false), saveOf(6, false), 1},
      {"no file, good backup", std::nullopt, saveOf(7, true), 8},
  };
  for (const Case& c : cases) {
    Device device;
    std::filesystem::create_directories(device.UserData());
    // Writes the bytes as they are, so each case can set the file and the backup independently.
    const auto put = [](const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
      std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                  static_cast<std::streamsize>(bytes.size()));
    };
    if (c.current) put(device.SaveFile(), *c.current);
    if (c.backup) put(BackupOf(device.SaveFile()), *c.backup);
    // Asked before the game is created, because loading may set a damaged file aside and so change
    // the folder the choice is made from.
    EXPECT_EQ(ChooseStartScene(device.UserData()), c.expected) << c.name;
    // The load in that city continues from the same game.
    Game game;
    // Both must settle on the same file. With city 5 in a refused file and city 2 in the backup,
    // the scene is 3 and the loaded index is 2.
    EXPECT_EQ(game.persist.GameData.ActiveCityIndex + 1, c.expected) << c.name;
  }
}

}  // namespace
}  // namespace omnibus
