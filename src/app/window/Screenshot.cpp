/*
 * Copies what OpenGL has drawn into memory, turns it the right way up, makes it opaque and writes
 * it as a PNG, throwing std::runtime_error when the size is wrong or the file cannot be written.
 */
#include "app/window/Screenshot.h"

#include <SDL_opengl.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>

namespace omnibus {

void WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba) {
  // Each side is widened before multiplying, so a large picture cannot overflow int. A 2 x 3
  // picture must bring exactly 24 bytes.
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
    throw std::runtime_error("screenshot " + path.string() + ": the picture has no pixels");
  }
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
    throw std::runtime_error("screenshot " + path.string() + ": cannot write the file");
  }
}

void SaveBackBuffer(const std::filesystem::path& path, int width, int height) {
  if (width <= 0 || height <= 0) throw std::runtime_error("screenshot " + path.string() + ": the picture has no pixels");
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  // Rows are packed with no padding, so the read fills exactly the bytes allocated above; an
  // alignment of 8 would pad odd widths and run past the end.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom to top; a picture's top to bottom.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> flipped(pixels.size());
  for (int y = 0; y < height; ++y) {
    // With height 3, rows 0, 1, 2 of the picture come from rows 2, 1, 0 of the read.
    std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(height - 1 - y)), row,
                flipped.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(y)));
  }
  // Every fourth byte is alpha; what blending left there would make parts of the PNG see-through.
  for (std::size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  WritePng(path, width, height, flipped);
}

}  // namespace omnibus
