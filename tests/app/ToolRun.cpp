/*
 * Runs the built binary once, to its end, and returns its exit status and everything it wrote. The
 * input goes into a file in a fresh temporary folder, the child's three standard streams are
 * opened on files there, and the two output files are read back after the child has exited. The
 * folder is then removed.
 */
#include "ToolRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace omnibus::testing {
namespace {

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

ToolResult RunTool(const std::vector<std::string>& arguments, const std::string& input) {
  // Files rather than pipes: the tool may write megabytes before it reads its input to the end.
  char folderTemplate[] = "/tmp/omnibus-tool-XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  const std::filesystem::path folder = folderTemplate;
  // The unnamed stream closes at the end of this statement, so the whole input is on file before
  // the child opens it.
  std::ofstream(folder / "in", std::ios::binary) << input;

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, (folder / "in").c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, (folder / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, (folder / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  std::vector<std::string> argv{OMNIBUS_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  std::vector<char*> pointers;
  // These pointers refer to the strings inside argv, which must therefore stay unchanged until the
  // spawn.
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  ToolResult result;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, OMNIBUS_BINARY, &files, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) throw std::runtime_error(std::string("cannot start ") + OMNIBUS_BINARY);
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal has no exit status, so the result keeps its default of -1.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.out = Slurp(folder / "out");
  result.err = Slurp(folder / "err");
  std::filesystem::remove_all(folder);
  return result;
}

}  // namespace omnibus::testing
