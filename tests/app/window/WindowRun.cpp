/*
 * Runs the game under xvfb-run and hands back what it left behind. A WindowRun owns a temporary
 * folder from construction to destruction; Play writes the script there, starts the process with
 * its output sent to files in that folder, waits for it to end and reads the files into the
 * result. The two picture functions stand apart from this and decode the screenshots a script
 * took.
 */
#include "WindowRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <map>
#include <stdexcept>
#include <unordered_set>

extern char** environ;

namespace omnibus::testing {
namespace {

constexpr const char* kXvfbRun = "/usr/bin/xvfb-run";

// A file that does not exist reads as an empty string, so a run that wrote no mixer log still
// gives a result.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

}  // namespace

WindowRun::WindowRun(std::string screen) : screen_(std::move(screen)) {
  // mkdtemp writes the chosen name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char folderTemplate[] = "/tmp/omnibus-window-XXXXXX";
  if (mkdtemp(folderTemplate) == nullptr) throw std::runtime_error("cannot make a temporary folder");
  folder_ = folderTemplate;
  std::filesystem::create_directories(data());
}

WindowRun::~WindowRun() {
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(folder_, ignored);
}

bool WindowRun::Available() { return access(kXvfbRun, X_OK) == 0; }

WindowRunResult WindowRun::Play(const std::string& script, const std::vector<std::string>& options,
                                const std::vector<std::string>& environment) {
  std::ofstream(folder_ / "script.txt") << script;
  const std::filesystem::path mixerLog = folder_ / "mixer.log";
  // The folder outlives a single Play, so an earlier run's log would otherwise be read as this
  // one's. The two output files are truncated on opening instead.
  std::filesystem::remove(mixerLog);

  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, (folder_ / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&files, 2, (folder_ / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);

  // A display number of this process's own: ctest runs tests side by side, and xvfb-run's own
  // choice of a free number races.
  static int runs = 0;
  // Gives 100 to 899. Process 1234 starts at 100 + 16042 % 800 = 142, and each further Play in the
  // process takes the next number, wrapping after 899.
  const int display = 100 + (static_cast<int>(getpid()) * 13 + runs++) % 800;
  std::vector<std::string> argv{kXvfbRun, "-n", std::to_string(display), "-s", "-screen 0 " + screen_ + "x24 -nolisten tcp",
                                OMNIBUS_BINARY, "--data-dir", data().string(), "--mixer-log", mixerLog.string()};
  argv.insert(argv.end(), options.begin(), options.end());
  argv.push_back("--autotest");
  argv.push_back((folder_ / "script.txt").string());
  std::vector<char*> pointers;
  // Pointers are taken only once the list is complete, because adding an argument can move the
  // strings and leave earlier pointers dangling.
  for (std::string& argument : argv) pointers.push_back(argument.data());
  pointers.push_back(nullptr);

  // The game's environment by name: this process's, then the real mixer on SDL's silent device
  // (the test machine has no sound card), then what the run asks for.
  std::map<std::string, std::string> variables;
  // Keyed by the name before the equals sign, so the last entry set wins: a run that passes
  // SDL_AUDIODRIVER=alsa replaces the dummy driver set below.
  const auto set = [&variables](const std::string& entry) { variables[entry.substr(0, entry.find('='))] = entry; };
  for (char** entry = environ; *entry != nullptr; ++entry) set(*entry);
  set("SDL_AUDIODRIVER=dummy");
  for (const std::string& entry : environment) set(entry);
  std::vector<char*> envp;
  for (auto& [name, entry] : variables) envp.push_back(entry.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, kXvfbRun, &files, nullptr, pointers.data(), envp.data());
  posix_spawn_file_actions_destroy(&files);
  if (spawned != 0) throw std::runtime_error("cannot start xvfb-run");
  int status = 0;
  // The output files are complete only when the process has ended, so they are read after this
  // wait.
  waitpid(pid, &status, 0);

  WindowRunResult result;
  // A process ended by a signal has no exit status and keeps the result's -1.
  if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
  result.out = Slurp(folder_ / "out");
  result.err = Slurp(folder_ / "err");
  result.mixerLog = Slurp(mixerLog);
  return result;
}

std::vector<Rgb> Pixels(const std::filesystem::path& png, int* width, int* height) {
  int w = 0, h = 0, channels = 0;
  // Asking for 3 channels gives three bytes a pixel whatever the file holds, which the steps of 3
  // below rely on; the channels variable receives the file's own count.
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
  if (pixels == nullptr) return {};
  std::vector<Rgb> out(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = {pixels[i * 3], pixels[i * 3 + 1], pixels[i * 3 + 2]};
  stbi_image_free(pixels);
  *width = w;
  *height = h;
  return out;
}

int DistinctColours(const std::filesystem::path& png, int* width, int* height) {
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(png.c_str(), &w, &h, &channels, 3);
  if (pixels == nullptr) return 0;
  std::unordered_set<unsigned> colours;
  for (int i = 0; i < w * h; ++i) {
    // Packs the three bytes into one number, so equal colours meet in the set: 1, 2, 3 becomes
    // 0x010203.
    colours.insert(static_cast<unsigned>(pixels[i * 3]) << 16 | static_cast<unsigned>(pixels[i * 3 + 1]) << 8 |
                   pixels[i * 3 + 2]);
  }
  stbi_image_free(pixels);
  if (width != nullptr) *width = w;
  if (height != nullptr) *height = h;
  return static_cast<int>(colours.size());
}

}  // namespace omnibus::testing
