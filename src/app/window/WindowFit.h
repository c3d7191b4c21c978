#pragma once
// The size of the first window: as large as the game wants it, but never larger than the room
// the screen has for it, keeping its shape.

namespace omnibus {

/// Window points. [Limit: width > 0, height > 0]
struct WindowSize {
  int width = 0;
  int height = 0;
};

/// `largest` scaled down (never up) until it fits in `room`, rounded down, at least 1 x 1. A room
/// of zero or less in either direction leaves `largest` as it is (the screen did not say).
WindowSize FitWindow(WindowSize largest, WindowSize room);

}  // namespace omnibus
