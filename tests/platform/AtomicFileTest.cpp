#include "platform/storage/AtomicFile.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <thread>

namespace omnibus {
namespace {

using Names = std::vector<std::string>;

std::string ThrownMessage(const std::function<void()>& action) {
  try {
    action();
  } catch (const std::runtime_error& e) {
    return e.what();
  }
  ADD_FAILURE() << "nothing thrown";
  return {};
}

TEST(AtomicFileTest, CreatesAndReplacesLeavingNothingElse) {
  test::TempFolder folder;
  const auto target = folder / "save.dat";
  WriteFileAtomically(target, "first");
  EXPECT_EQ(ReadWholeFile(target), "first");

  const std::string binary("\0\xff\n\r shorter", 12);
  WriteFileAtomically(target, binary);
  EXPECT_EQ(ReadWholeFile(target), binary);
  WriteFileAtomically(target, "");
  EXPECT_EQ(ReadWholeFile(target), "");
  EXPECT_EQ(folder.Entries(), Names{"save.dat"});
}

TEST(AtomicFileTest, LargeContentArrivesWhole) {
  test::TempFolder folder;
  std::string bytes(3 * 1024 * 1024 + 7, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
  WriteFileAtomically(folder / "big", bytes);
  EXPECT_EQ(ReadWholeFile(folder / "big"), bytes);
}

TEST(AtomicFileTest, MissingFolderFailsNamingTheTarget) {
  test::TempFolder folder;
  const auto target = folder / "gone" / "save.dat";
  const std::string message = ThrownMessage([&] { WriteFileAtomically(target, "x"); });
  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
  EXPECT_TRUE(folder.Entries().empty());
}

TEST(AtomicFileTest, FailedRenameRemovesTheTemporaryAndKeepsTheTarget) {
  test::TempFolder folder;
  const auto target = folder / "save.dat";
  std::filesystem::create_directory(target);
  std::filesystem::create_directory(target / "inside");  // a non-empty folder cannot be replaced
  const std::string message = ThrownMessage([&] { WriteFileAtomically(target, "x"); });
  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  EXPECT_EQ(folder.Entries(), Names{"save.dat"});
  EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
}

TEST(AtomicFileTest, ReadingMissingOrFolderFailsNamingThePath) {
  test::TempFolder folder;
  const std::string missing = ThrownMessage([&] { ReadWholeFile(folder / "absent"); });
  EXPECT_NE(missing.find((folder / "absent").string()), std::string::npos) << missing;
  const std::string isFolder = ThrownMessage([&] { ReadWholeFile(folder.Path()); });
  EXPECT_NE(isFolder.find("Is a directory"), std::string::npos) << isFolder;
}

// A writer killed at an arbitrary moment leaves the target holding one complete version.
TEST(AtomicFileTest, KilledWriterLeavesAWholeVersion) {
  test::TempFolder folder;
  const auto target = folder / "save.dat";
  const std::string versionA(256 * 1024, 'a');
  const std::string versionB(300 * 1024, 'b');
  WriteFileAtomically(target, versionA);
  for (int round = 0; round < 3; ++round) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      try {
        for (int i = 0;; ++i) WriteFileAtomically(target, i % 2 == 0 ? versionB : versionA);
      } catch (...) {
      }
      _exit(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * round));
    kill(writer, SIGKILL);
    int status = 0;
    waitpid(writer, &status, 0);
    const std::string content = ReadWholeFile(target);
    EXPECT_TRUE(content == versionA || content == versionB) << "round " << round << ": " << content.size() << " bytes";
  }
}

}  // namespace
}  // namespace omnibus
