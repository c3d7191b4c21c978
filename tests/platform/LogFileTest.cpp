/*
 * Checks how a LogFile splits the platform log between a file in its folder and the terminal while
 * it lives. Each test opens one in an inner scope, logs through the static Log calls, and reads
 * the file or the captured stderr once that scope has closed. The fixture pins the clock, so the
 * timestamp that begins each line can be compared as exact text.
 */
#include "platform/log/LogFile.h"

#include "platform/TempFolder.h"
#include "platform/clock/LocalClock.h"
#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace omnibus {
namespace {

struct LogFileTest : ::testing::Test {
  LogFileTest() { LocalClock::SetFixed(DateTime::FromCivil(2026, 12, 24, 9, 30, 0, 0, DateTimeKind::Local)); }
  ~LogFileTest() override { LocalClock::SetFixed(std::nullopt); }
  test::TempFolder folder;
};

TEST_F(LogFileTest, EveryLineGoesToTheFileAndOnlyWarningsAndErrorsToTheTerminal) {
  // Gives the new log something to replace; the last check finds these bytes under kPreviousName.
  WriteFileAtomically(folder / LogFile::kFileName, "the last run\n");
  ::testing::internal::CaptureStderr();
  {
    LogFile log(folder.Path());
    Log::Debug("the sound system's own line");
    Log::Info("a bus left");
    Log::Warning("a slow frame");
    Log::Error("a save failed");
  }
  // With the LogFile gone, an Info line shows on stderr again and no longer reaches the file.
  Log::Info("after the game");  // the default sink again
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(terminal, "[warning] a slow frame\n[error] a save failed\n[info] after the game\n");
  EXPECT_EQ(ReadWholeFile(folder / LogFile::kFileName, 1 << 20),
            "2026-12-24T09:30:00.0000000 [debug] the sound system's own line\n"
            "2026-12-24T09:30:00.0000000 [info] a bus left\n"
            "2026-12-24T09:30:00.0000000 [warning] a slow frame\n"
            "2026-12-24T09:30:00.0000000 [error] a save failed\n");
  EXPECT_EQ(ReadWholeFile(folder / LogFile::kPreviousName, 1 << 20), "the last run\n");
}

TEST_F(LogFileTest, NeverWritesThroughALinkAndStaysQuietWithoutAFile) {
  WriteFileAtomically(folder / "elsewhere", "untouched");
  // The link sits at the log's own name, so a plain open for writing would follow it and change
  // "elsewhere".
  std::filesystem::create_symlink(folder / "elsewhere", folder / LogFile::kFileName);
  {
    LogFile log(folder.Path());
    Log::Info("a bus left");
  }
  EXPECT_EQ(ReadWholeFile(folder / "elsewhere", 1 << 20), "untouched");
  // symlink_status does not follow links, so this looks at the name itself and not at a target.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder / LogFile::kFileName)));

  test::TempFolder other;
  std::filesystem::create_directory(other / LogFile::kFileName);  // nothing a log can be written into
  ::testing::internal::CaptureStderr();
  {
    LogFile log(other.Path());
    Log::Info("chatter");
    Log::Warning("worth knowing");
  }
  const std::string terminal = ::testing::internal::GetCapturedStderr();
  // Without a file the terminal still gets only warnings and errors, plus one notice of the
  // failure.
  EXPECT_NE(terminal.find("cannot keep the log in"), std::string::npos) << terminal;
  EXPECT_EQ(terminal.find("chatter"), std::string::npos) << terminal;
  EXPECT_NE(terminal.find("[warning] worth knowing"), std::string::npos) << terminal;
}

}  // namespace
}  // namespace omnibus
