// The reminder entry point: one handler for the whole run, and reminders.json holding exactly
// the reminders of the player's last leaving.

#include "platform/clock/LocalClock.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "shell/notifications/NotificationHandler.h"
#include "state/LiveGame.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace omnibus {
namespace {

/// Another part of the game with a quit step of its own, as the daily-reward calendar has: it
/// asks for its reminder when the player leaves.
struct Calendar final : Behaviour {
  void OnApplicationQuit() override {
    PersistData::reminders->ScheduleNotification(0, 10, 0, "Free reward!", "Your daily reward is ready to collect!",
                                                 "ntf_04");
  }
};

nlohmann::json RemindersFile() {
  return nlohmann::json::parse(ReadWholeFile(DataFolder::Path() / "reminders.json", 1 << 20));
}

std::vector<std::string> Ids(const nlohmann::json& file) {
  std::vector<std::string> ids;
  for (const auto& reminder : file["reminders"]) ids.push_back(reminder["id"]);
  return ids;
}

const nlohmann::json kBack = nlohmann::json::parse(R"({"version": 1, "reminders": []})");

/// An English game at a moment that stands still.
struct Stage {
  Stage() {
    PlayerPrefs::UseDefault();
    PlayerPrefs::SetString("Language", "en");
    LocalClock::SetFixed(DateTime::FromCivil(2026, 12, 25, 12, 0, 0, 0, DateTimeKind::Local));
  }
  ~Stage() {
    PlayerPrefs::UseDefault();
    LocalClock::SetFixed(std::nullopt);
  }
};

TEST(NotificationHandler, OneHandlerTakesTheRemindersForTheWholeRun) {
  testing::TestDataFolder folder;
  World world;
  GameObject& first = world.CreateGameObject("NotificationHandler");
  NotificationHandler& handler = first.AddComponent<NotificationHandler>();
  GameObject& second = world.CreateGameObject("NotificationHandler (2)");
  second.AddComponent<NotificationHandler>();
  EXPECT_TRUE(second.IsDestroyed());
  EXPECT_EQ(NotificationHandler::instance, &handler);
  EXPECT_EQ(PersistData::reminders, &handler);

  // The permission routine waits one frame and ends.
  handler.AskPermission();
  EXPECT_EQ(handler.RunningCoroutineCount(), 1);
  world.Frame(1.0 / 60);
  EXPECT_EQ(handler.RunningCoroutineCount(), 0);

  Destroy(first);
  world.Frame(1.0 / 60);
  EXPECT_EQ(NotificationHandler::instance, nullptr);
  EXPECT_EQ(PersistData::reminders, nullptr);
}

TEST(NotificationHandler, TheFileCollectsEveryReminderOfALeavingWhicheverPartAsksFirst) {
  // The handler, the save's quit step and the calendar's, built in every order (which is the
  // order they hear the quit in), leave the same file.
  std::array<int, 3> order{0, 1, 2};
  std::string firstFile;
  do {
    const Stage stage;
    testing::TestDataFolder folder;
    World world;
    const std::array<std::function<void()>, 3> build{
        [&] { world.CreateGameObject("NotificationHandler").AddComponent<NotificationHandler>(); },
        [&] {
          world.CreateGameObject("GameHandler").AddComponent<GameHandler>();
          PersistData& persist = world.CreateGameObject("PersistData").AddComponent<PersistData>();
          persist.GameData = CreateDefaultGameData();
          persist.GameData.Boosts.ProfitBoostDuration = 90;
        },
        [&] { world.CreateGameObject("Calendar").AddComponent<Calendar>(); },
    };
    for (const int part : order) build[part]();
    world.Frame(1.0 / 60);
    world.ApplicationQuit();
    const std::string file = ReadWholeFile(DataFolder::Path() / "reminders.json", 1 << 20);
    EXPECT_EQ(Ids(nlohmann::json::parse(file)), (std::vector<std::string>{"ntf_01", "ntf_02", "ntf_04"}))
        << order[0] << order[1] << order[2];
    if (firstFile.empty()) firstFile = file;
    EXPECT_EQ(file, firstFile) << order[0] << order[1] << order[2];
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST(NotificationHandler, APlayerWhoIsBackIsNotReminded) {
  const Stage stage;
  testing::LiveGame game;
  // What an earlier run left, when it ended without coming back.
  WriteFileAtomically(DataFolder::Path() / "reminders.json", R"({"version": 1, "reminders": [{"id": "ntf_01"}]})");
  game.world.CreateGameObject("NotificationHandler").AddComponent<NotificationHandler>();
  EXPECT_EQ(RemindersFile(), kBack);

  game.world.Frame(1.0 / 60);
  game.world.ApplicationFocus(false);
  EXPECT_EQ(Ids(RemindersFile()), std::vector<std::string>{"ntf_01"});
  game.world.Frame(1.0 / 60);
  game.world.ApplicationFocus(true);
  EXPECT_EQ(RemindersFile(), kBack);
}

}  // namespace
}  // namespace omnibus
