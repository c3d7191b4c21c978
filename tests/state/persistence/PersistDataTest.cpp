/*
 * Tests that one persistence object at a time owns the live game tree, and which reminders are
 * asked for on quitting. A second object gives way to the first, and once the first is destroyed,
 * whatever needs the live tree throws. The quit test sets language, boost and tanks, calls the
 * quit handler and compares what a recording receiver collected.
 */
#include "state/LiveGame.h"

#include "platform/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace omnibus {
namespace {

TEST(PersistDataSingleton, ALaterObjectDestroysItselfAndTheFirstKeepsTheTree) {
  testing::LiveGame game;
  GameObject& second = game.world.CreateGameObject("PersistData (2)");
  second.AddComponent<PersistData>();
  EXPECT_TRUE(second.IsDestroyed());
  EXPECT_EQ(PersistData::instance, &game.persist);
  EXPECT_EQ(&PersistData::LiveGameData(), &game.data);
  // The end of the second object must not clear the pointer to the first, even a frame later.
  game.world.Frame(1.0 / 60);
  EXPECT_EQ(PersistData::instance, &game.persist);
}

TEST(PersistDataSingleton, WithoutALiveInstanceNothingCanBeComputed) {
  NewGameDataModel data = CreateDefaultGameData();
  {
    testing::LiveGame game;
    Destroy(game.persist.gameObject());
    game.world.Frame(1.0 / 60);
    EXPECT_EQ(PersistData::instance, nullptr);
    EXPECT_THROW((void)data.Cities[0].Bus.TicketCurrentProfit(), std::logic_error);
  }
  EXPECT_THROW(PersistData::LiveGameData(), std::logic_error);
}

struct RecordedReminders final : ReminderRequests {
  std::vector<std::string> asked;  ///< "id hours:minutes:seconds title"
  void ScheduleNotification(int hours, int minutes, int seconds, const std::string& title, const std::string&,
                            const std::string& id) override {
    asked.push_back(id + " " + std::to_string(hours) + ":" + std::to_string(minutes) + ":" + std::to_string(seconds) +
                    " " + title);
  }
};

// The boost loses its fraction before the split: 3723.9 s is 3600 + 120 + 3, so 1:2:3. French and
// an empty language ask for nothing.
TEST(PersistDataQuit, AsksForTheRemindersWithTheirDelaysSplit) {
  const struct {
    const char* language;
    float boost;
    int tanks;  ///< Gas tanks built: the offline earnings are full after 4, 8 or 12 hours.
    std::vector<std::string> expected;
  } cases[] = {
      {"en", 0, 0, {"ntf_01 4:0:0 Come Back!"}},
      {"en", 3723.9f, 1, {"ntf_01 8:0:0 Come Back!", "ntf_02 1:2:3 Boost your profits"}},
      {"zh", 59, 2, {"ntf_01 12:0:0 快回去领取奖励!", "ntf_02 0:0:59 加速你的收益!"}},
      {"fr", 59, 0, {}},
      {"", 59, 0, {}},
      // A boost no int can hold (set during play, never by a load) is the longest delay there is.
      {"en", 1e12f, 0, {"ntf_01 4:0:0 Come Back!", "ntf_02 596523:14:7 Boost your profits"}},
  };
  for (const auto& c : cases) {
    testing::LiveGame game;
    RecordedReminders reminders;
    PersistData::reminders = &reminders;
    PlayerPrefs::SetString("Language", c.language);
    game.data.Boosts.ProfitBoostDuration = c.boost;
    game.city().GasTank1.IsUnlocked = c.tanks >= 1;
    game.city().GasTank2.IsUnlocked = c.tanks == 2;
    game.persist.OnApplicationQuit();
    // The pointer is static and the recorder is destroyed before the game, so it would dangle
    // during the game's teardown.
    PersistData::reminders = nullptr;
    EXPECT_EQ(reminders.asked, c.expected) << c.language << " " << c.boost;
  }
  PlayerPrefs::UseDefault();
}

}  // namespace
}  // namespace omnibus
