#pragma once
// Saving what the window shows as a PNG file.

#include <cstdint>
#include <filesystem>
#include <vector>

namespace omnibus {

/// `rgba` holds width x height pixels of 4 bytes, the top row first. Throws std::runtime_error
/// naming the file when it cannot be written.
void WritePng(const std::filesystem::path& path, int width, int height, const std::vector<std::uint8_t>& rgba);

/// The current GL context's back buffer, width x height pixels from the bottom-left, written to
/// `path` as an opaque PNG (what the next swap shows). Throws as WritePng does.
void SaveBackBuffer(const std::filesystem::path& path, int width, int height);

}  // namespace omnibus
