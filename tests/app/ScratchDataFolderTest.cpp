// The scratch data folders of the tools: a run killed half-way leaves its folder behind, and the
// next tool run removes it, but never the folder of a run that is still going.

#include "platform/TempFolder.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace omnibus {
namespace {

// Starts the built omnibus with its temporary folder at `temporary`, its output thrown away.
pid_t Start(std::vector<std::string> arguments, const std::filesystem::path& temporary) {
  arguments.insert(arguments.begin(), OMNIBUS_BINARY);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables{"TMPDIR=" + temporary.string()};
  for (char** variable = environ; *variable != nullptr; ++variable) {
    if (!std::string_view(*variable).starts_with("TMPDIR=")) variables.emplace_back(*variable);
  }
  std::vector<char*> envp;
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, OMNIBUS_BINARY, &files, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + OMNIBUS_BINARY);
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ScratchDataFolder, AKilledRunsFolderGoesAtTheNextRunButNotALiveRunsOrAnUnnamedOne) {
  test::TempFolder temporary;
  const std::string live = "omnibus-scratch-" + std::to_string(getpid()) + "-Live00";  // this test runs
  const std::string unowned = "omnibus-scratch-ab12CD";  // made by an older version: no owner named
  std::filesystem::create_directory(temporary / live);
  std::filesystem::create_directory(temporary / unowned);

  const pid_t killed = Start({"run", "--headless", "--seconds", "100000"}, temporary.Path());
  const std::string its = "omnibus-scratch-" + std::to_string(killed) + "-";
  std::string left;
  for (int tries = 0; tries < 600 && left.empty(); ++tries) {
    for (const std::string& name : temporary.Entries()) {
      if (name.starts_with(its)) left = name;
    }
    if (left.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  kill(killed, SIGKILL);
  Wait(killed);
  ASSERT_FALSE(left.empty()) << "the run made a folder named after itself";
  ASSERT_TRUE(std::filesystem::exists(temporary / left)) << "a killed run cannot clean up";

  EXPECT_EQ(Wait(Start({"run", "--headless", "--seconds", "1"}, temporary.Path())), 0);
  EXPECT_EQ(temporary.Entries(), (std::vector<std::string>{live, unowned}));
}

}  // namespace
}  // namespace omnibus
