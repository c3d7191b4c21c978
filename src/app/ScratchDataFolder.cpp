/*
 * The constructor sweeps the temporary folder, makes its own folder and points the DataFolder
 * override at it; the destructor puts the earlier override back before deleting the folder. The
 * sweep knows an owner only by the pid in the name, so the pattern built in the constructor and
 * the parsing in OwnerOf must change together. Nested instances have to end in reverse order,
 * since each restores the override it found.
 */
#include "app/ScratchDataFolder.h"

#include "platform/storage/DataFolder.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>

namespace omnibus {
namespace {

constexpr std::string_view kPrefix = "omnibus-scratch-";

/// The owner's pid in a name "omnibus-scratch-<pid>-XXXXXX"; 0 for any other name, those of
/// older versions included, which carry no owner and are never removed.
pid_t OwnerOf(std::string_view name) {
  if (!name.starts_with(kPrefix)) return 0;
  name.remove_prefix(kPrefix.size());
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), pid);
  // "omnibus-scratch-4312-aB3xYz" gives 4312, while "omnibus-scratch-4312" gives 0: the digits
  // must be followed by a dash.
  if (error != std::errc{} || pid <= 0 || end == name.data() + name.size() || *end != '-') return 0;
  return pid;
}

/// No such process: a process of another user still counts as running.
bool IsGone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

void RemoveFoldersOfGoneOwners(const std::filesystem::path& temporary) {
  std::error_code error;
  std::filesystem::directory_iterator entries(temporary, error);
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const pid_t owner = OwnerOf(entries->path().filename().native());
    if (owner == 0 || owner == getpid() || !IsGone(owner)) continue;
    std::error_code ignored;
    // is_directory follows links, so a link to a folder needs its own test to be skipped.
    if (!entries->is_directory(ignored) || entries->is_symlink(ignored)) continue;
    std::filesystem::remove_all(entries->path(), ignored);
  }
}

}  // namespace

ScratchDataFolder::ScratchDataFolder() : previousOverride_(DataFolder::Override()) {
  const std::filesystem::path temporary = std::filesystem::temp_directory_path();
  RemoveFoldersOfGoneOwners(temporary);
  // mkdtemp replaces the XXXXXX in place, so afterwards the string holds the real folder name.
  std::string pattern = (temporary / (std::string(kPrefix) + std::to_string(getpid()) + "-XXXXXX")).string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot create a scratch folder from " + pattern);
  }
  path_ = pattern;
  DataFolder::SetOverride(path_);
}

ScratchDataFolder::~ScratchDataFolder() {
  DataFolder::SetOverride(previousOverride_);
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace omnibus
