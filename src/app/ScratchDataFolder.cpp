#include "app/ScratchDataFolder.h"

#include "platform/storage/DataFolder.h"

#include <stdlib.h>

#include <stdexcept>
#include <string>

namespace omnibus {

ScratchDataFolder::ScratchDataFolder() : previousOverride_(DataFolder::Override()) {
  std::string pattern = (std::filesystem::temp_directory_path() / "omnibus-scratch-XXXXXX").string();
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
