#pragma once
// A throw-away data folder for tools that run the game's own load and save steps without
// touching the player's files: made empty, used as the data folder while it lives, then removed
// and the previous data folder restored.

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
