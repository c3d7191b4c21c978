/*
 * Keeps one screen size for the whole process; SetSize checks both values before storing either,
 * so a refused call leaves the old size and readers can divide by it.
 */
#include "platform/camera/Screen.h"

#include <stdexcept>
#include <string>

namespace omnibus {

namespace {
int gWidth = 540;
int gHeight = 960;
}  // namespace

void Screen::SetSize(int width, int height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("Screen::SetSize: " + std::to_string(width) + " x " +
                                std::to_string(height) + " pixels; both must be > 0");
  }
  gWidth = width;
  gHeight = height;
}

int Screen::width() { return gWidth; }

int Screen::height() { return gHeight; }

}  // namespace omnibus
