#include "platform/storage/DataFolderLock.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include <unistd.h>

namespace omnibus {
namespace {

TEST(DataFolderLock, OneHolderAtATimeAndTheBusyOneIsNamed) {
  test::TempFolder folder;
  std::optional<DataFolderLock> first(std::in_place, folder.Path());
  try {
    DataFolderLock second(folder.Path());
    ADD_FAILURE() << "a second lock was granted";
  } catch (const DataFolderBusy& busy) {
    EXPECT_NE(std::string(busy.what()).find("(process " + std::to_string(::getpid()) + ")"), std::string::npos)
        << busy.what();
  }
  first.reset();
  EXPECT_NO_THROW(DataFolderLock again(folder.Path()));  // released with its holder
}

}  // namespace
}  // namespace omnibus
