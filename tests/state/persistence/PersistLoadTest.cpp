// Loading a save: the time away settled into the timers and the boost, and the offline earnings.

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/clock/LocalClock.h"
#include "platform/core/World.h"
#include "platform/events/Subscription.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/storage/DataFolder.h"
#include "state/economy/GameHandler.h"
#include "state/persistence/PersistData.h"
#include "state/persistence/SaveFiles.h"
#include "state/tuning/DefaultGameData.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>

namespace omnibus {
namespace {

const DateTime kSavedAt = DateTime::FromCivil(2026, 12, 1, 12, 0, 0, 0, DateTimeKind::Local);
constexpr double kShare = 0.019999999552965164;

/// A data folder with an optional save in it, a fixed clock and in-memory preferences.
struct Device {
  test::TempFolder folder;
  PreferenceStore preferences;
  std::filesystem::path SaveFile() const { return folder.Path() / "userData" / "default_1.5.dat"; }

  Device() {
    DataFolder::SetOverride(folder.Path());
    PlayerPrefs::Use(preferences);
  }
  ~Device() {
    DataFolder::SetOverride({});
    LocalClock::SetFixed(std::nullopt);
  }
  void Save(const NewGameDataModel& data, DateTime at = kSavedAt) const {
    WriteCurrentSave(SaveFile(), EncodeCurrentSave(WriteDataToDictionary(data), at));
  }
  void Now(double secondsAfterSave) const {
    LocalClock::SetFixed(DateTime{kSavedAt.Ticks + static_cast<std::int64_t>(secondsAfterSave * 1e7),
                                  DateTimeKind::Local});
  }
};

/// The game started on the device: economy core first, then persistence (which loads).
struct Game {
  World world;
  GameHandler& economy = world.CreateGameObject("GameHandler").AddComponent<GameHandler>();
  PersistData& persist = world.CreateGameObject("PersistData").AddComponent<PersistData>();
};

struct Absence {
  const char* name;
  double seconds;
  std::function<void(NewGameDataModel&)> setUp;
  double idleSeconds;      ///< boosted + capped
  bool boostedRate;        ///< the profit boost still runs after the absence
  OfflineOutcome::Kind kind;
};

TEST(PersistLoad, OfflineEarningsFollowTheCapAndTheBoost) {
  const auto none = [](NewGameDataModel&) {};
  const auto tanks = [](NewGameDataModel& d) {
    d.Cities[0].GasTank1.IsUnlocked = true;
    d.Cities[0].GasTank2.IsUnlocked = true;
  };
  const auto oneTank = [](NewGameDataModel& d) { d.Cities[0].GasTank2.IsUnlocked = true; };
  const auto boost = [](float seconds) {
    return [seconds](NewGameDataModel& d) { d.Boosts.ProfitBoostDuration = seconds; };
  };
  using Kind = OfflineOutcome::Kind;
  const std::vector<Absence> cases{
      {"away 1000 s", 1000, none, 1000, false, Kind::WelcomeBack},
      {"away 20 h, no tank", 72000, none, 14400, false, Kind::WelcomeBack},
      {"away 20 h, one tank", 72000, oneTank, 28800, false, Kind::WelcomeBack},
      {"away 20 h, both tanks", 72000, tanks, 43200, false, Kind::WelcomeBack},
      {"away 59 s", 59, none, 59, false, Kind::AddedSilently},
      {"away 60 s", 60, none, 60, false, Kind::WelcomeBack},
      {"boost 7200, away 3600", 3600, boost(7200), 7200, true, Kind::WelcomeBack},
      {"boost 600, away 3600", 3600, boost(600), 4200, false, Kind::WelcomeBack},
      // The boost term is min(away, boost), so a negative absence counts twice.
      {"clock set back 500 s", -500, none, -1000, false, Kind::AddedSilently},
  };
  for (const Absence& c : cases) {
    Device device;
    NewGameDataModel saved = CreateDefaultGameData();
    saved.CurrentBalance = 1000;
    c.setUp(saved);
    device.Save(saved);
    device.Now(c.seconds);
    Game game;
    const OfflineOutcome& outcome = game.persist.lastOffline;
    EXPECT_EQ(outcome.kind, c.kind) << c.name;
    EXPECT_EQ(game.persist.GameData.Boosts.ProfitBoostMultiplier(), c.boostedRate ? 2 : 1) << c.name;
    EXPECT_DOUBLE_EQ(outcome.amount, game.economy.ProfitPerSecond() * c.idleSeconds * kShare) << c.name;
    // Offered earnings wait for the panel; the stand-in pays them at once, as silent ones are.
    EXPECT_DOUBLE_EQ(game.economy.CurrentBalance, std::max(0.0, 1000 + outcome.amount)) << c.name;
  }
}

TEST(PersistLoad, TheFirstCityOfANewGameEarnsTheDocumentedAmount) {
  Device device;
  device.Save(CreateDefaultGameData());
  device.Now(1000);
  Game game;
  EXPECT_NEAR(game.persist.lastOffline.amount, 66.6625, 5e-5);
}

TEST(PersistLoad, ANewInstallStartsWithTheStartingBalanceAndNoPanel) {
  Device device;
  int loads = 0;
  Subscription counting(PersistData::OnloadDataComplete, [&loads] { ++loads; });
  Game game;
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(game.persist.lastOffline.kind, OfflineOutcome::Kind::AddedSilently);
  EXPECT_GE(game.economy.CurrentBalance, 500);
  EXPECT_LT(game.economy.CurrentBalance, 500.01);
  EXPECT_EQ(game.persist.GameData.Cities.size(), 9u);
}

TEST(PersistLoad, TimersInThePreferencesSettleTheTimeAway) {
  struct Case {
    double away;
    std::optional<float> cooldown, vip;
    float expectedCooldown, expectedVip;
  };
  for (const Case c : {Case{200, 300.0f, std::nullopt, 100, 86600}, Case{601, 300.0f, 50000.0f, 0, 50601},
                       Case{10, std::nullopt, std::nullopt, -10, 86410},
                       Case{172800, 300.0f, 50000.0f, 0, 222800}, Case{-100, 300.0f, 1000.0f, 400, 900},
                       // Kept within what play keeps: a cooldown of at most 600 s, a VIP timer
                       // never below zero, also when the clock went back by years.
                       Case{-1e8, 300.0f, 1000.0f, 600, 0}, Case{10, 1e9f, -5e9f, 590, 10},
                       Case{10, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN(),
                            -10, 86410}}) {
    Device device;
    device.Save(CreateDefaultGameData());
    if (c.cooldown) PlayerPrefs::SetFloat("TimeTravelCooldown", *c.cooldown);
    if (c.vip) PlayerPrefs::SetFloat("Subs1Timer", *c.vip);
    device.Now(c.away);
    Game game;
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("TimeTravelCooldown"), c.expectedCooldown) << c.away;
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("Subs1Timer"), c.expectedVip) << c.away;
  }
}

TEST(PersistLoad, TheBoostRunsDownAndStopsAtZero) {
  struct Case {
    float boost;
    double away;
    float expected;
  };
  for (const Case c : {Case{7200, 3600, 3600}, Case{600, 3600, 0}, Case{0, 3600, 0}, Case{100, -50, 150},
                       // Never beyond the boost's cap: a clock set back by a year, a hand-edited
                       // duration past what a countdown can show, one below zero.
                       Case{7200, -3.15e7, 28800}, Case{1e12f, 10, 28790}, Case{-500, 10, 0}}) {
    Device device;
    NewGameDataModel saved = CreateDefaultGameData();
    saved.Boosts.ProfitBoostDuration = c.boost;
    device.Save(saved);
    device.Now(c.away);
    Game game;
    EXPECT_FLOAT_EQ(game.persist.GameData.Boosts.ProfitBoostDuration, c.expected) << c.boost << " " << c.away;
  }
}

TEST(PersistLoad, AQuestPositionInTheFileGoesToThePreferences) {
  Device device;
  SaveDictionary dic = WriteDataToDictionary(CreateDefaultGameData());
  dic.emplace_back("ActiveQuestIndex", 7);
  WriteCurrentSave(device.SaveFile(), EncodeCurrentSave(dic, kSavedAt));
  device.Now(5);
  Game game;
  EXPECT_EQ(PlayerPrefs::GetInt("ActiveQuest", -1), 7);
}

}  // namespace
}  // namespace omnibus
