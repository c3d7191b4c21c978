// What crash reporting needs to start: a data folder it can write a report into.

#include "platform/crash/CrashReporting.h"

#include "platform/TempFolder.h"
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace omnibus {
namespace {

// Runs the dependency check against a usable folder, a path that is really a file, and a path that
// does not exist. Each row prepares its path inside a fresh temporary folder, then compares the
// verdict, a fragment of the status text, and the folder's entries before and after.
TEST(CrashReporting, IsAvailableWhereAFileCanBeWrittenAndLeavesNothingBehind) {
  struct Case {
    std::function<std::filesystem::path(const test::TempFolder&)> folder;
    bool available;
    std::string status;  ///< Found in the status.
  };
  const std::vector<Case> cases = {
      {[](const test::TempFolder& t) { return t.Path(); }, true, "available"},
      {[](const test::TempFolder& t) {
         WriteFileAtomically(t / "file", "");
         return t / "file";
       },
       false, "file is not a folder"},
      {[](const test::TempFolder& t) { return t / "missing"; }, false, "cannot reach"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    test::TempFolder temp;
    const std::filesystem::path folder = c.folder(temp);
    // Listed after the row has prepared its path, so the file made by the second row is part of
    // the baseline and only what the check leaves would differ.
    const std::vector<std::string> before = temp.Entries();
    const CrashReporting::Check check = CrashReporting::CheckDependencies(folder);
    EXPECT_EQ(check.available, c.available);
    EXPECT_NE(check.status.find(c.status), std::string::npos) << check.status;
    EXPECT_EQ(temp.Entries(), before);
  }
}

}  // namespace
}  // namespace omnibus
