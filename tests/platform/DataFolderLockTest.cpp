/*
 * Checks that a DataFolderLock excludes a second holder of the same folder for as long as it
 * lives, and reports the conflict as DataFolderBusy. The second test repeats this on a read-only
 * bind mount, which needs root and is skipped otherwise.
 */
#include "platform/storage/DataFolderLock.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <sys/mount.h>
#include <unistd.h>

namespace omnibus {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndTheBusyOneIsNamed) {
  test::TempFolder folder;
  // The optional lets the test end the lock's life at a chosen point with reset().
  std::optional<DataFolderLock> first(std::in_place, folder.Path());
  try {
    DataFolderLock second(folder.Path());
    ADD_FAILURE() << "a second lock was granted";
  } catch (const DataFolderBusy& busy) {
    // Both locks belong to this process, so the holder named must be its own process id.
    EXPECT_NE(std::string(busy.what()).find("(process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << busy.what();
  }
  first.reset();
  EXPECT_NO_THROW(DataFolderLock again(folder.Path()));  // released with its holder
}

TEST(DataFolderLock, AFolderTheGameMayNotWriteToStillKeepsOneGameAtATime) {
  // A read-only view of a folder, as a read-only disk or a folder of another user would be.
  test::TempFolder folder;
  test::TempFolder view;
  std::filesystem::create_directory(folder / "with-lock");
  std::filesystem::create_directory(folder / "without-lock");
  { DataFolderLock made(folder / "with-lock"); }  // leaves its lock file behind, as games do
  if (::geteuid() != 0 || ::mount(folder.Path().c_str(), view.Path().c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "making a read-only view needs root";
  }
  // A bind mount takes on the read-only flag only through a second, remounting call.
  if (::mount(nullptr, view.Path().c_str(), nullptr, MS_REMOUNT | MS_BIND | MS_RDONLY, nullptr) != 0) {
    ::umount2(view.Path().c_str(), MNT_DETACH);
    GTEST_SKIP() << "this system does not remount a view read-only";
  }
  {
    std::optional<DataFolderLock> first;
    EXPECT_NO_THROW(first.emplace(view / "with-lock"));
    EXPECT_THROW(DataFolderLock second(view / "with-lock"), DataFolderBusy);
    // Without a lock file, and unable to create one, construction still succeeds.
    EXPECT_NO_THROW(DataFolderLock unlocked(view / "without-lock"));
  }
  ::umount2(view.Path().c_str(), MNT_DETACH);
}

}  // namespace
}  // namespace omnibus
