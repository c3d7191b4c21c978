#pragma once
// A throw-away data folder for tools that run the game's own load and save steps without
// touching the player's files: made empty, used as the data folder while it lives, then removed
// and the previous data folder restored.
//
// The folder is made in the temporary folder as omnibus-scratch-<pid>-XXXXXX, named after the
// process that owns it. A process that is killed cannot remove its folder, so each new one first
// removes the folders of owners that are gone; a folder whose owner still runs is left alone.

#include <filesystem>

namespace omnibus {

class ScratchDataFolder {
 public:
  ScratchDataFolder();
  ~ScratchDataFolder();
  ScratchDataFolder(const ScratchDataFolder&) = delete;
  ScratchDataFolder& operator=(const ScratchDataFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
  std::filesystem::path previousOverride_;
};

}  // namespace omnibus
