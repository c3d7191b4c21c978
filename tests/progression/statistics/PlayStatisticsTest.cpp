// The statistics' own rules, on a new game without scenes: what "this city" means, what money
// counts, which time is play, how the bests follow the game, and when the figures reach the
// preference store.

#include "state/LiveGame.h"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/Time.h"
#include "progression/statistics/PlayStatistics.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

namespace omnibus::testing {
namespace {

struct StatisticsGame : LiveGame {
  struct Prefs {
    Prefs() { PlayerPrefs::UseDefault(); }
    ~Prefs() { PlayerPrefs::UseDefault(); }
  } prefs;
  PlayStatistics& statistics = world.CreateGameObject("PlayStatistics").AddComponent<PlayStatistics>();
  PlayFigures& figures = statistics.figures;

  void Frames(int count, double seconds = 1.0 / 60) {
    for (int i = 0; i < count; ++i) world.Frame(seconds);
  }
  static PlayFigures Stored() { return ReadStoredFigures(PlayerPrefs::GetString(PlayStatistics::kPrefKey)); }
};

TEST(PlayStatistics, ATicketElsewhereStartsThisCityAgainWhileTheTotalsGoOn) {
  StatisticsGame game;
  PlayStatistics::TicketPaid(0, 10);
  PlayStatistics::TicketPaid(0, 10);
  PlayStatistics::TicketPaid(1, 5);
  EXPECT_EQ(game.figures.city, 1);
  EXPECT_EQ(game.figures.passengersCity, 1);
  EXPECT_EQ(game.figures.ticketsCity, 5);
  EXPECT_EQ(game.figures.passengersAll, 3);
  EXPECT_EQ(game.figures.ticketsAll, 25);
  // The city played changes before any ticket is paid there (a move, an imported save).
  game.data.ActiveCityIndex = 3;
  game.Frames(1);
  EXPECT_EQ(game.figures.city, 3);
  EXPECT_EQ(game.figures.passengersCity, 0);
  EXPECT_EQ(game.figures.ticketsCity, 0);
  EXPECT_EQ(game.figures.passengersAll, 3);
}

TEST(PlayStatistics, OnlyRealEarningsAddToTheMoneyFigures) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    const char* name;
    double amount;
    double counted;
  } cases[] = {
      {"an earning", 12.5, 12.5},
      {"nothing", 0, 0},
      {"a clock set back takes money away", -40, 0},
      {"not a number", nan, 0},
      {"infinite", inf, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatisticsGame game;
    PlayStatistics::OfflineEarningsCollected(c.amount);
    PlayStatistics::TicketPaid(0, c.amount);
    EXPECT_EQ(game.figures.offlineCollected, c.counted);
    EXPECT_EQ(game.figures.ticketsAll, c.counted);
    EXPECT_EQ(game.figures.passengersAll, 1) << "a passenger who got on counts whatever the ticket";
  }
  // A sum at the top stays there, finite, so that it reads back as stored.
  StatisticsGame game;
  game.figures.ticketsAll = DBL_MAX;
  PlayStatistics::TicketPaid(0, DBL_MAX);
  EXPECT_EQ(game.figures.ticketsAll, DBL_MAX);
}

TEST(PlayStatistics, TimePlayedIsRealTimeWithTheFocusAndWithoutStalls) {
  StatisticsGame game;
  game.Frames(1);  // the first frame starts the object
  const double start = game.figures.timePlayed;
  // The speed boost doubles game time, not the time played.
  Time::SetTimeScale(2);
  game.Frames(60);
  EXPECT_NEAR(game.figures.timePlayed - start, 1, 1e-4);
  Time::SetTimeScale(1);
  const struct {
    const char* name;
    bool focus;
    bool pause;
    double frame;  ///< Real seconds of each of ten frames.
    double counted;
  } cases[] = {
      {"focused", true, false, 0.1, 1},
      {"away: no focus", false, false, 0.1, 0},
      {"away: paused", true, true, 0.1, 0},
      {"stalls of 30 s count a second each", true, false, 30, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    game.world.ApplicationFocus(c.focus);
    game.world.ApplicationPause(c.pause);
    const double before = game.figures.timePlayed;
    game.Frames(10, c.frame);
    EXPECT_NEAR(game.figures.timePlayed - before, c.counted, 1e-4);
    game.world.ApplicationFocus(true);
    game.world.ApplicationPause(false);
  }
}

TEST(PlayStatistics, AStatisticsObjectMadeWhileTheGameIsAwayCountsNoTimeUntilItIsBack) {
  // A scene loaded behind another window (the loading screen left to itself, a move to a city)
  // is not being played either.
  const struct {
    const char* name;
    void (*leave)(World&);
    void (*comeBack)(World&);
  } cases[] = {
      {"no focus", [](World& w) { w.ApplicationFocus(false); }, [](World& w) { w.ApplicationFocus(true); }},
      {"paused", [](World& w) { w.ApplicationPause(true); }, [](World& w) { w.ApplicationPause(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatisticsGame game;
    game.Frames(1);
    c.leave(game.world);
    Destroy(game.statistics.gameObject());
    game.Frames(1);
    PlayStatistics& next = game.world.CreateGameObject("PlayStatistics").AddComponent<PlayStatistics>();
    const double before = next.figures.timePlayed;
    game.Frames(10, 0.1);
    EXPECT_NEAR(next.figures.timePlayed - before, 0, 1e-4);
    c.comeBack(game.world);
    game.Frames(10, 0.1);
    EXPECT_NEAR(next.figures.timePlayed - before, 1, 1e-4);
  }
}

TEST(PlayStatistics, TheBestsKeepTheHighestTheGameShowed) {
  StatisticsGame game;
  game.data.Player.Level = 7;
  game.data.ActiveCityIndex = 3;
  game.Frames(2);
  const double income = game.economy.ProfitPerSecond() * 60;
  EXPECT_EQ(game.figures.level, 7);
  EXPECT_EQ(game.figures.bestLevel, 7);
  EXPECT_EQ(game.figures.citiesReached, 4);
  EXPECT_EQ(game.figures.bestIncomePerMinute, income);
  // An older save put back: the level is the save's, the bests stay.
  game.data.Player.Level = 2;
  game.data.ActiveCityIndex = 0;
  game.Frames(1);
  EXPECT_EQ(game.figures.level, 2);
  EXPECT_EQ(game.figures.bestLevel, 7);
  EXPECT_EQ(game.figures.citiesReached, 4);
  EXPECT_EQ(game.figures.bestIncomePerMinute, income);
}

TEST(PlayStatistics, TheFiguresReachTheStoreWhenPlayStopsAndNotBetween) {
  const struct {
    const char* name;
    void (*stop)(StatisticsGame&);
  } cases[] = {
      {"focus lost", [](StatisticsGame& game) { game.world.ApplicationFocus(false); }},
      {"paused", [](StatisticsGame& game) { game.world.ApplicationPause(true); }},
      {"quit", [](StatisticsGame& game) { game.world.ApplicationQuit(); }},
      {"scene left", [](StatisticsGame& game) { game.statistics.gameObject().SetActive(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatisticsGame game;
    // Ten seconds of play and its autosave.
    game.Frames(600);
    PlayStatistics::TicketPaid(0, 10);
    PlayStatistics::AdvertWatched();
    EXPECT_FALSE(PlayerPrefs::HasKey(PlayStatistics::kPrefKey));
    c.stop(game);
    PlayFigures expected = game.figures;
    expected.level = 0;  // the save's, not stored
    EXPECT_EQ(StatisticsGame::Stored(), expected);
    EXPECT_GT(expected.timePlayed, 9.9);
  }
}

TEST(PlayStatistics, ANewGameCarriesOnFromTheStoredFigures) {
  PlayerPrefs::UseDefault();
  PlayFigures kept;
  {
    LiveGame game;
    PlayStatistics& statistics = game.world.CreateGameObject("PlayStatistics").AddComponent<PlayStatistics>();
    for (int i = 0; i < 30; ++i) game.world.Frame(1.0 / 60);
    PlayStatistics::TicketPaid(0, 9.99936);
    PlayStatistics::OfflineEarningsCollected(0.1);
    kept = statistics.figures;
  }
  LiveGame game;
  const PlayStatistics& statistics = game.world.CreateGameObject("PlayStatistics").AddComponent<PlayStatistics>();
  PlayFigures read = statistics.figures;
  read.level = kept.level;
  EXPECT_EQ(read, kept);
  PlayerPrefs::UseDefault();
}

}  // namespace
}  // namespace omnibus::testing
