/*
 * Checks how DataFolder::Path chooses the data folder and creates it: an override first, then an
 * absolute XDG_DATA_HOME, then HOME. The override and the environment are shared by the whole
 * process, so the fixture clears the former and ScopedEnv objects hold the latter for a limited
 * scope.
 */
#include "platform/storage/DataFolder.h"

#include "platform/ScopedEnv.h"
#include "platform/TempFolder.h"
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace omnibus {
namespace {

class DataFolderTest : public ::testing::Test {
 protected:
  // Runs after failed assertions too, so an override never reaches the next test.
  ~DataFolderTest() override { DataFolder::SetOverride({}); }
  test::TempFolder root;
};

TEST_F(DataFolderTest, StandardPlaceFollowsXdgThenHome) {
  struct Case {
    std::optional<std::string> xdgDataHome;
    std::string expected;  // below the temporary root
  };
  const std::string rootText = root.Path().string();
  const Case cases[] = {
      {rootText + "/xdg", "xdg/omnibus"},
      {std::nullopt, "home/.local/share/omnibus"},
      {"", "home/.local/share/omnibus"},
      {"relative/data", "home/.local/share/omnibus"},  // not absolute: ignored
  };
  // HOME is set for every row, including the first, which shows that an absolute XDG_DATA_HOME
  // takes precedence over it.
  test::ScopedEnv home("HOME", rootText + "/home");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdgDataHome.value_or("(unset)"));
    test::ScopedEnv xdg("XDG_DATA_HOME", c.xdgDataHome);
    EXPECT_EQ(DataFolder::Path(), root.Path() / c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(root.Path() / c.expected));
  }
}

TEST_F(DataFolderTest, OverrideWinsUntilCleared) {
  test::ScopedEnv xdg("XDG_DATA_HOME", (root / "xdg").string());
  // Neither level exists yet, so Path has to create the parent as well.
  DataFolder::SetOverride(root / "chosen" / "deep");
  EXPECT_EQ(DataFolder::Path(), root / "chosen" / "deep");
  EXPECT_TRUE(std::filesystem::is_directory(root / "chosen" / "deep"));
  DataFolder::SetOverride({});
  EXPECT_EQ(DataFolder::Path(), root / "xdg" / "omnibus");
}

TEST_F(DataFolderTest, FolderThatCannotBeCreatedIsNamed) {
  WriteFileAtomically(root / "plain-file", "x");
  // Two ways to fail: the folder's own name is taken by a file, or its parent is a file.
  for (const std::filesystem::path& folder : {root / "plain-file", root / "plain-file" / "below"}) {
    DataFolder::SetOverride(folder);
    try {
      DataFolder::Path();
      ADD_FAILURE() << "accepted " << folder;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(folder.string()), std::string::npos) << e.what();
    }
  }
}

TEST_F(DataFolderTest, NoHomeAndNoXdgAsksForTheOption) {
  test::ScopedEnv home("HOME", std::nullopt);
  test::ScopedEnv xdg("XDG_DATA_HOME", std::nullopt);
  try {
    DataFolder::Path();
    ADD_FAILURE() << "found a folder without HOME";
  } catch (const std::runtime_error& e) {
    // With no place to derive, the message must point to the option that sets one.
    EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace omnibus
