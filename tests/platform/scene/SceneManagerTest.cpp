// Scene loading: the build list, when a load runs, background loads held at 0.9, kept objects.

#include "platform/core/Behaviour.h"
#include "platform/core/World.h"
#include "platform/events/Subscription.h"
#include "platform/scene/SceneManager.h"
#include "platform/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace omnibus::test {
namespace {

using Log = std::vector<std::string>;

// Drives scene loads through a real World and checks what they leave behind by reading a log. Most
// tests build on a Game, whose scene builders append to that log, so both the order and the frame
// of a load can be compared as text. A hook object that survives loads lets a test make requests
// from inside a frame, while calls made between Run calls show the behaviour outside one. The
// unloading test sets its own build list and uses Leaver components, which write their disable and
// destroy calls into the same kind of log.
struct Hook : Behaviour {
  std::function<void()> update;
  void Update() override {
    if (update) update();
  }
};

// A build list of "Start" and "City", each building one object named after it, and a kept
// "Host" object whose Update runs whatever the test puts there.
struct Game {
  Game() {
    // The builders capture this, so the Game must stay where it is for as long as a load may run
    // them.
    SceneManager::SetBuildList({{"Start", [this](World& w) { Built(w, "Start"); }},
                                {"City", [this](World& w) { Built(w, "City"); }}});
    GameObject& host = world.CreateGameObject("Host");
    DontDestroyOnLoad(host);
    hook = &host.AddComponent<Hook>();
    // This frame goes straight to the world and is not counted, so frames stays 0 and the first
    // Run(1) is frame 1 in the log.
    world.Frame(kFrame);
  }
  void Built(World& w, const std::string& name) {
    w.CreateGameObject(name);
    log.push_back("built " + name + " in frame " + std::to_string(frames));
  }
  void Run(int count) {
    for (int i = 0; i < count; ++i) {
      // Counted before the frame runs, so that a scene built inside it logs that frame's own
      // number.
      ++frames;
      world.Frame(kFrame);
    }
  }
  static constexpr double kFrame = 1.0 / 60.0;

  // The log and the counter are declared before the world, so they are destroyed after it and the
  // builders' targets outlive it.
  Log log;
  int frames = 0;
  World world;
  Hook* hook;
};

TEST(SceneManager, LoadsAtOnceBetweenFramesAndAfterTheUpdatesWithinOne) {
  Game game;
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, -1);
  // No frame is running, so the scene is built before the call returns, still in frame 0.
  SceneManager::LoadScene(1);
  EXPECT_EQ(game.log, (Log{"built City in frame 0"}));
  EXPECT_EQ(SceneManager::GetActiveScene().name, "City");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 1);
  EXPECT_THROW(SceneManager::LoadScene(2), std::out_of_range);
  EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
}

TEST(SceneManager, ARequestFromUpdateRunsWhenTheSystemsStep) {
  Game game;
  // Starts as true so that the false expected below also proves the hook ran.
  bool builtBeforeUpdateReturned = true;
  game.hook->update = [&game, &builtBeforeUpdateReturned] {
    game.hook->update = nullptr;
    SceneManager::LoadScene(0);
    builtBeforeUpdateReturned = !game.log.empty();
  };
  int raised = 0;
  Subscription subscription(SceneManager::sceneLoaded, [&raised] { ++raised; });
  game.Run(1);
  EXPECT_FALSE(builtBeforeUpdateReturned);
  // Frame 1 is the frame that made the request: the load waits for Update to return but not for
  // another frame.
  EXPECT_EQ(game.log, (Log{"built Start in frame 1"}));
  EXPECT_EQ(raised, 1);
}

TEST(SceneManager, ABackgroundLoadHoldsAtNineTenthsUntilAllowed) {
  Game game;
  AsyncOperation& loading = SceneManager::LoadSceneAsync(1);
  loading.allowSceneActivation = false;
  std::vector<float> progress;
  // Progress rises by 0.3 a frame and reaches the hold in the third; the two frames after it show
  // that it stays there.
  for (int i = 0; i < 5; ++i) {
    game.Run(1);
    progress.push_back(loading.progress());
  }
  EXPECT_EQ(progress, (std::vector<float>{0.3f, 0.6f, 0.9f, 0.9f, 0.9f}));
  EXPECT_FALSE(loading.isDone());
  EXPECT_TRUE(game.log.empty());
  loading.allowSceneActivation = true;
  game.Run(1);
  // Five frames were spent loading and holding, so the first frame after the permission is the
  // sixth.
  EXPECT_EQ(game.log, (Log{"built City in frame 6"}));
  EXPECT_TRUE(loading.isDone());
  EXPECT_EQ(loading.progress(), 1);
}

TEST(SceneManager, BackgroundLoadsRunOneAfterAnother) {
  Game game;
  AsyncOperation& first = SceneManager::LoadSceneAsync(0);
  AsyncOperation& second = SceneManager::LoadSceneAsync(1);
  // Three frames bring the first load to 0.9 and it is done by the fourth; the second has not
  // moved from 0 by then, so it gets no share of those frames.
  game.Run(4);
  EXPECT_TRUE(first.isDone());
  EXPECT_EQ(second.progress(), 0);
  game.Run(4);
  EXPECT_TRUE(second.isDone());
}

// Keeps a reference to the test's log, which is why the log has to be declared before the World
// that owns the components.
struct Leaver : Behaviour {
  explicit Leaver(Log& log) : log_(log) {}
  void OnDisable() override { log_.push_back(gameObject().name + ".OnDisable"); }
  void OnDestroy() override { log_.push_back(gameObject().name + ".OnDestroy"); }
  Log& log_;
};

TEST(SceneManager, ALoadUnloadsEveryRootThatIsNotKept) {
  Log log;
  World world;
  // The name is captured by value because the parameter is gone by the time the builder runs; the
  // log is captured by reference so that all builders write to one list.
  const auto scene = [&log](const std::string& name) {
    return SceneDefinition{name, [&log, name](World& w) {
                             log.push_back("build " + name);
                             w.CreateGameObject(name).AddComponent<Leaver>(log);
                           }};
  };
  SceneManager::SetBuildList({scene("Start"), scene("City")});
  GameObject& music = world.CreateGameObject("Music");
  music.AddComponent<Leaver>(log);
  GameObject& musicChild = world.CreateGameObject("MusicChild", &music.transform());
  DontDestroyOnLoad(music);
  SceneManager::LoadScene(0);
  GameObject& smiley = world.CreateGameObject("Smiley");  // made at run time, under no parent
  smiley.AddComponent<Leaver>(log);
  GameObject* start = world.Find("Start");
  ASSERT_NE(start, nullptr);
  // Drops what the first load wrote, so that the log holds the second load only.
  log.clear();

  SceneManager::LoadScene(1);
  // The old scene is disabled before the new one is built, and destroyed at the frame's end.
  EXPECT_EQ(log, (Log{"Start.OnDisable", "Smiley.OnDisable", "build City"}));
  // The pointer is read before the next frame, while the destroyed object still exists.
  EXPECT_TRUE(start->IsDestroyed());
  EXPECT_FALSE(music.IsDestroyed());
  world.Frame(1.0 / 60.0);
  EXPECT_EQ(log, (Log{"Start.OnDisable", "Smiley.OnDisable", "build City", "Start.OnDestroy",
                      "Smiley.OnDestroy"}));
  EXPECT_EQ(world.objectCount(), 3u);  // Music, its child, City
  EXPECT_TRUE(musicChild.activeInHierarchy());
  EXPECT_NE(world.Find("City"), nullptr);
}

TEST(SceneManager, OnlyRootsCanBeKept) {
  LogCapture capture;
  World world;
  GameObject& root = world.CreateGameObject("Root");
  GameObject& child = world.CreateGameObject("Child", &root.transform());
  DontDestroyOnLoad(child);
  // Stops the test here if nothing was logged, since the next line indexes the list.
  ASSERT_EQ(capture.lines.size(), 1u);
  EXPECT_EQ(capture.lines[0].level, LogLevel::Warning);
}

}  // namespace
}  // namespace omnibus::test
