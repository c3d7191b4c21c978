#pragma once
// The size of the window (or of the headless runner's virtual screen) in pixels. The host sets
// it; cameras read it for their aspect and screen mapping.

namespace omnibus {

struct Screen {
  /// [Limit: width > 0, height > 0] (otherwise std::invalid_argument). [Default: 540 x 960, a
  /// portrait phone]
  static void SetSize(int width, int height);
  static int width();   ///< Pixels.
  static int height();  ///< Pixels.
};

}  // namespace omnibus
