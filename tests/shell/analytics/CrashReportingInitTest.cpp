// Crash reporting starts once a run, learns off the frame loop whether it can, and says so.

#include "platform/LogCapture.h"
#include "platform/TempFolder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "scenes/AnalyticsObjects.h"
#include "scenes/GameScenes.h"
#include "shell/analytics/CrashReportingInit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace omnibus {
namespace {

/// A start-up scene holding only crash reporting, and an empty city, on a data folder.
struct CrashStage {
  test::TempFolder folder;
  World world;
  test::LogCapture log;

  explicit CrashStage(const std::filesystem::path& dataFolder) {
    DataFolder::SetOverride(dataFolder);
    SceneManager::SetBuildList({{"Startup", [](World& w) { BuildCrashReporting(w); }}, {"City1", [](World&) {}}});
  }
  ~CrashStage() {
    DataFolder::SetOverride({});
    Log::SetMinimumLevel(LogLevel::Info);
  }
  /// Frames until a line says how the start went (the check runs on another thread), at most
  /// about a minute of waiting.
  void UntilReported() {
    for (int frame = 0; frame < 60'000 && Reported().empty(); ++frame) {
      world.Frame(1.0 / 60);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::vector<std::string> Reported() const {
    std::vector<std::string> lines;
    for (const auto& line : log.lines) {
      if (line.message.find("crash reporting") != std::string::npos) lines.push_back(Log::Tag(line.level) + line.message);
    }
    return lines;
  }
  std::size_t Objects() const {
    std::vector<GameObject*> roots;
    world.GetRootObjects(roots);
    return static_cast<std::size_t>(std::count_if(roots.begin(), roots.end(), [](GameObject* object) {
      return object->name == "CrashReportingInit" && !object->IsDestroyed();
    }));
  }
};

TEST(CrashReportingInit, StartsOnceARunAndTurnsTheLogUpToDebugLines) {
  test::TempFolder data;
  CrashStage stage(data.Path());
  SceneManager::LoadScene(0);
  stage.UntilReported();
  EXPECT_EQ(stage.Reported(), std::vector<std::string>{"[info] crash reporting initialised"});
  Log::Debug("a debug line");
  EXPECT_EQ(stage.log.lines.back().message, "a debug line");

  // Through a city and back to the start-up scene, as moving to another city does.
  CrashReportingInit* first = CrashReportingInit::instance;
  SceneManager::LoadScene(1);
  stage.world.Frame(1.0 / 60);
  SceneManager::LoadScene(0);
  for (int frame = 0; frame < 10; ++frame) stage.world.Frame(1.0 / 60);
  EXPECT_EQ(CrashReportingInit::instance, first);
  EXPECT_EQ(stage.Objects(), 1u);
  EXPECT_EQ(stage.Reported().size(), 1u);
}

TEST(CrashReportingInit, IsPartOfTheStartUpScene) {
  test::TempFolder data;
  DataFolder::SetOverride(data.Path());
  {
    World world;
    BuildStartupScene(world);
    EXPECT_NE(world.Find("CrashReportingInit"), nullptr);
  }
  DataFolder::SetOverride({});
}

TEST(CrashReportingInit, WithoutAUsableDataFolderSaysWhyAndLeavesTheLogAsItWas) {
  test::TempFolder temp;
  WriteFileAtomically(temp / "not-a-folder", "");
  CrashStage stage(temp / "not-a-folder");
  SceneManager::LoadScene(0);
  stage.UntilReported();
  const std::vector<std::string> reported = stage.Reported();
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].rfind("[error] crash reporting unavailable: ", 0), 0u) << reported[0];
  Log::Debug("a debug line");
  EXPECT_NE(stage.log.lines.back().message, "a debug line");
}

}  // namespace
}  // namespace omnibus
