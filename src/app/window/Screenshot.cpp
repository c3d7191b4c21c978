#include "app/window/Screenshot.h"

#include <stb/stb_image_write.h>

#include <stdexcept>

namespace omnibus {

void WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw std::runtime_error("screenshot " + path.string() + ": the picture has no pixels");
  }
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    throw std::runtime_error("screenshot " + path.string() + ": cannot write the file");
  }
}

}  // namespace omnibus
