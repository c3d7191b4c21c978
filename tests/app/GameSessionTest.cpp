// What the game holds on its data folder while it plays.

#include "ToolRun.h"
#include "app/GameSession.h"
#include "platform/TempFolder.h"
#include "platform/config/GameConfig.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DataFolderLock.h"

#include <gtest/gtest.h>

#include <string>

namespace omnibus {
namespace {

// Holds a temporary data folder in two ways: one test takes the folder's lock in this process
// while a second omnibus process tries to play on it, the other opens a session in this process on
// a folder that already holds a configuration file.
TEST(GameSession, ASecondGameOnTheSameDataFolderSaysSoAndLeavesItAlone) {
  test::TempFolder data;
  const DataFolderLock first(data.Path());  // a game playing on the folder
  const auto second = testing::RunTool({"--data-dir", data.Path().string()});
  EXPECT_EQ(second.status, 2);
  EXPECT_NE(second.err.find("another game is running on the data folder"), std::string::npos) << second.err;
  // The lock file is the only entry, so the refused process added nothing.
  EXPECT_EQ(data.Entries(), std::vector<std::string>{"omnibus.lock"});
}

TEST(GameSession, PutsTheDataFoldersConfigurationInForce) {
  test::TempFolder data;
  WriteFileAtomically(data / GameConfig::kFileName, R"({"analytics": {"levelTokens": {"2": "two222"}}})");
  DataFolder::SetOverride(data.Path());
  {
    const GameSession session;
    EXPECT_EQ(GameConfig::Current().analytics.LevelToken(2), "two222");
  }
  // Both settings are static and outlive the session, so they are emptied again for the tests that
  // follow in this process.
  DataFolder::SetOverride({});
  GameConfig::Use({});
}

}  // namespace
}  // namespace omnibus
