#pragma once
// The moment the process began, as main() first saw it: the window reports how long the first
// frame took from there.

#include <chrono>

namespace omnibus {

struct StartClock {
  /// Called first thing in main().
  static void Mark() { start_ = std::chrono::steady_clock::now(); }
  static double MillisecondsSinceStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  }

 private:
  static inline std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace omnibus
