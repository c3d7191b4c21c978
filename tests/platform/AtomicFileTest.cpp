/*
 * Exercises WriteFileAtomically and ReadWholeFile on real files, mostly inside a temporary folder
 * made afresh for each test or table row. A typical test writes a target, reads it back, and lists
 * the folder to show that no temporary file stayed behind. Expected failures pass through
 * ThrownMessage, which turns the exception into text that is then searched for the path and the
 * reason. Links, other filesystems, special files and a killed writer are set up with plain system
 * calls, so those tests depend on POSIX behaviour.
 */
#include "platform/storage/AtomicFile.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <thread>

namespace omnibus {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

// For files the tests wrote themselves.
constexpr std::size_t kAnySize = SIZE_MAX;

// Directory iteration has no defined order, so the names are sorted to be comparable with a
// literal list.
Names EntriesOf(const fs::path& folder) {
  Names names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Only std::runtime_error is turned into text; another exception type escapes and fails the test.
// When nothing is thrown, the failure is recorded without stopping the test, and the empty result
// makes the caller's searches fail too.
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
  EXPECT_EQ(ReadWholeFile(target, kAnySize), "first");

  // The explicit length of 12 keeps the leading zero byte, at which a plain C string would end.
  // The newline and carriage return would expose any text translation on the way to disk or back.
  const std::string binary("\0\xff\n\r shorter", 12);
  WriteFileAtomically(target, binary);
  EXPECT_EQ(ReadWholeFile(target, kAnySize), binary);
  // Empty content is a valid version: the file must exist with no bytes, and nothing of the 12
  // earlier bytes may remain.
  WriteFileAtomically(target, "");
  EXPECT_EQ(ReadWholeFile(target, kAnySize), "");
  EXPECT_EQ(folder.Entries(), Names{"save.dat"});
}

TEST(AtomicFileTest, LargeContentArrivesWhole) {
  test::TempFolder folder;
  // 3 MiB plus 7 gives 3,145,735 bytes, so copying in blocks of any power of two above one ends
  // with a partial block.
  std::string bytes(3 * 1024 * 1024 + 7, '\0');
  // The pattern repeats every 251 bytes, a prime, so it never lines up with power-of-two blocks. A
  // lost or repeated block would therefore change the content instead of going unnoticed.
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 % 251);
  WriteFileAtomically(folder / "big", bytes);
  EXPECT_EQ(ReadWholeFile(folder / "big", kAnySize), bytes);
}

TEST(AtomicFileTest, MissingFolderFailsNamingTheTarget) {
  test::TempFolder folder;
  // The folder "gone" is never made. The write has to fail rather than create it, which the empty
  // listing at the end confirms.
  const auto target = folder / "gone" / "save.dat";
  const std::string message = ThrownMessage([&] { WriteFileAtomically(target, "x"); });
  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
  EXPECT_TRUE(folder.Entries().empty());
}

TEST(AtomicFileTest, FailedBackupRemovesItsTemporariesAndKeepsTheTarget) {
  test::TempFolder folder;
  const auto target = folder / "save.dat";
  WriteFileAtomically(target, "old");
  fs::create_directories(folder / "save.dat.bak" / "inside");  // a non-empty folder cannot be replaced
  // The third argument is where the previous version goes. Failing to put it there must abort the
  // write before the target changes, hence "old" afterwards.
  const std::string message = ThrownMessage([&] { WriteFileAtomically(target, "new", folder / "save.dat.bak"); });
  EXPECT_NE(message.find(target.string()), std::string::npos) << message;
  // The blocked backup folder is itself an entry, so exactly two names are expected; a leftover
  // temporary would be a third.
  EXPECT_EQ(folder.Entries(), (Names{"save.dat", "save.dat.bak"}));
  EXPECT_EQ(ReadWholeFile(target, kAnySize), "old");
}

// A player may keep the save elsewhere and link to it: the link stays, what it leads to changes.
TEST(AtomicFileTest, WritesThroughSymbolicLinksReplaceWhereTheyLead) {
  // One arrangement of links, created in the listed order inside a fresh folder. Each chain starts
  // at save.dat, the name the test writes to, and ends at elsewhere/real.dat.
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link name, what it leads to
    bool withBackup;
  };
  const std::vector<Case> cases = {
      {"a link into another folder", {{"save.dat", "elsewhere/real.dat"}}, false},
      {"a chain of two links", {{"save.dat", "hop"}, {"hop", "elsewhere/real.dat"}}, false},
      {"an absolute link, with a backup beside it", {{"save.dat", "@/elsewhere/real.dat"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    fs::create_directory(folder / "elsewhere");
    for (const auto& [link, destination] : c.links) {
      // A leading '@' stands for the temporary folder, whose path is known only at run time:
      // "@/elsewhere/real.dat" becomes that path plus "/elsewhere/real.dat". Other destinations
      // stay relative, and the system resolves them from the folder holding the link, not from the
      // working directory.
      const std::string to = destination[0] == '@' ? folder.Path().string() + destination.substr(1) : destination;
      fs::create_symlink(to, folder / link);
    }
    const auto real = folder / "elsewhere" / "real.dat";
    const auto write = [&](const std::string& bytes) {
      if (c.withBackup) WriteFileAtomically(folder / "save.dat", bytes, folder / "save.dat.bak");
      else WriteFileAtomically(folder / "save.dat", bytes);
    };
    // With a backup requested, this first write has no earlier version to keep and must still
    // succeed.
    write("first");  // the file the links lead to does not exist yet
    write("second");
    EXPECT_EQ(ReadWholeFile(real, kAnySize), "second");
    // is_symlink examines the name itself without following it, so a link overwritten by a regular
    // file would be noticed.
    for (const auto& [link, destination] : c.links) EXPECT_TRUE(fs::is_symlink(folder / link)) << link;
    EXPECT_EQ(EntriesOf(folder / "elsewhere"), Names{"real.dat"});
    if (c.withBackup) {
      EXPECT_EQ(ReadWholeFile(folder / "save.dat.bak", kAnySize), "first");
      // The backup must hold the old bytes itself. Were it another link to the real file, it would
      // show "second" as soon as the write finished.
      EXPECT_FALSE(fs::is_symlink(folder / "save.dat.bak"));
    }
  }
}

// Hard links cannot cross filesystems: a backup there is a copy.
TEST(AtomicFileTest, ABackupOnAnotherFilesystemThanWhereTheLinkLeadsIsACopy) {
  test::TempFolder folder;
  char pattern[] = "/dev/shm/omnibus-test-XXXXXX";
  struct stat here {}, there {};
  // mkdtemp writes the chosen name over the X characters, so the pattern must be a writable array,
  // and it holds the real path afterwards.
  if (::stat(folder.Path().c_str(), &here) != 0 || mkdtemp(pattern) == nullptr) GTEST_SKIP() << "no /dev/shm";
  const fs::path other = pattern;
  // Equal device numbers mean one filesystem, where the test would prove nothing about crossing
  // between two. GTEST_SKIP returns at once, so the folder is removed before it.
  if (::stat(other.c_str(), &there) != 0 || there.st_dev == here.st_dev) {
    fs::remove_all(other);
    GTEST_SKIP() << "/dev/shm is on the same filesystem";
  }
  fs::create_symlink(other / "real.dat", folder / "save.dat");
  WriteFileAtomically(folder / "save.dat", "first", folder / "save.dat.bak");
  WriteFileAtomically(folder / "save.dat", "second", folder / "save.dat.bak");
  EXPECT_EQ(ReadWholeFile(other / "real.dat", kAnySize), "second");
  EXPECT_EQ(ReadWholeFile(folder / "save.dat.bak", kAnySize), "first");
  EXPECT_EQ(folder.Entries(), (Names{"save.dat", "save.dat.bak"}));
  // This folder lies outside the TempFolder and needs its own removal.
  fs::remove_all(other);
}

// Replacing a FIFO or a device would turn it into a file; reading one could wait or never end.
TEST(AtomicFileTest, WhatIsNotARegularFileIsNeitherReplacedNorRead) {
  // One kind of object that is not a regular file, with a function that creates it at the given
  // path. For the links to devices, the expected texts describe what the link leads to, not the
  // link.
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* kind;        // as a refused write names it
    const char* readReason;  // as a refused read gives it
  };
  const std::vector<Case> cases = {
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "a folder", "it is a folder, not a regular"},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, "a FIFO",
       "it is a FIFO, not a regular"},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, "a character device",
       "it is a character device, not a regular"},
      {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "a character device", "it is a character device, not a regular"},
      {"a socket", [](const fs::path& p) {
         const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         // Copying at most one byte less than the array into a zeroed structure keeps the path
         // terminated.
         std::strncpy(address.sun_path, p.c_str(), sizeof address.sun_path - 1);
         // Binding is what creates the socket's name in the folder; the name remains after the
         // descriptor is closed.
         ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
         ::close(fd);
       }, "a socket", "No such device or address"},  // a socket cannot even be opened
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const auto target = folder / "save.dat";
    c.make(target);
    // Taken without following links, so the later comparison also catches a link that was replaced
    // by something else.
    const auto type = fs::symlink_status(target).type();

    // A backup is requested as well, so the listing below shows that a refused write leaves
    // neither a backup nor a temporary.
    const std::string written = ThrownMessage([&] { WriteFileAtomically(target, "x", folder / "save.dat.bak"); });
    EXPECT_NE(written.find(target.string()), std::string::npos) << written;
    EXPECT_NE(written.find(std::string(c.kind) + ", not a regular file"), std::string::npos) << written;
    EXPECT_EQ(fs::symlink_status(target).type(), type);
    EXPECT_EQ(folder.Entries(), Names{"save.dat"});

    // The largest possible limit rules out size as the cause of the refusal.
    const std::string read = ThrownMessage([&] { ReadWholeFile(target, kAnySize); });
    EXPECT_NE(read.find(target.string()), std::string::npos) << read;
    EXPECT_NE(read.find(c.readReason), std::string::npos) << read;
  }
}

TEST(AtomicFileTest, ReadingFailsNamingThePathForAMissingFileOrOneAboveTheLimit) {
  test::TempFolder folder;
  const std::string missing = ThrownMessage([&] { ReadWholeFile(folder / "absent", kAnySize); });
  EXPECT_NE(missing.find((folder / "absent").string()), std::string::npos) << missing;

  WriteFileAtomically(folder / "file", std::string(1000, 'x'));
  // The limit is inclusive: 1000 bytes pass a limit of 1000, and a limit of 999 refuses them with
  // both numbers in the message.
  EXPECT_EQ(ReadWholeFile(folder / "file", 1000).size(), 1000u);
  const std::string large = ThrownMessage([&] { ReadWholeFile(folder / "file", 999); });
  EXPECT_NE(large.find("it holds 1000 bytes, more than the 999"), std::string::npos) << large;
}

// A writer killed at an arbitrary moment leaves the target holding one complete version.
TEST(AtomicFileTest, KilledWriterLeavesAWholeVersion) {
  test::TempFolder folder;
  const auto target = folder / "save.dat";
  // The versions differ in letter and in length, 262,144 against 307,200 bytes, so a cut-off or
  // mixed file equals neither.
  const std::string versionA(256 * 1024, 'a');
  const std::string versionB(300 * 1024, 'b');
  // Written before the first fork, so even a writer killed before finishing anything leaves a
  // complete version to find.
  WriteFileAtomically(target, versionA);
  for (int round = 0; round < 3; ++round) {
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
      try {
        // The child writes until it is killed, beginning with versionB. Catching everything keeps
        // an exception from unwinding into the test framework's copy inside the child.
        for (int i = 0;; ++i) WriteFileAtomically(target, i % 2 == 0 ? versionB : versionA);
      } catch (...) {
      }
      // _exit skips exit handlers and does not flush output buffers inherited from the parent,
      // which could otherwise print twice.
      _exit(1);
    }
    // The rounds wait 20, 35 and 50 milliseconds, so the kill lands at different points of the
    // writer's work.
    std::this_thread::sleep_for(std::chrono::milliseconds(20 + 15 * round));
    kill(writer, SIGKILL);
    int status = 0;
    // Waiting reaps the child and ensures that it no longer runs when the target is read.
    waitpid(writer, &status, 0);
    const std::string content = ReadWholeFile(target, kAnySize);
    EXPECT_TRUE(content == versionA || content == versionB) << "round " << round << ": " << content.size() << " bytes";
  }
}

}  // namespace
}  // namespace omnibus
