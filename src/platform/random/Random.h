#pragma once
// The one shared random generator of the game. Everything random in a run draws from it, so a
// run started with the same seed repeats exactly, on every machine and standard library.

#include <cstdint>

namespace omnibus {

/// Static xorshift128 generator. Until InitState is called it runs as if seeded with 0, so the
/// app seeds it (for example from the clock) when it wants varied runs.
/// Not thread-safe: draw only from the game's main thread, or the sequence stops repeating.
struct Random {
  /// Restarts the sequence. Every seed gives a different, full-quality sequence.
  static void InitState(std::uint32_t seed);

  /// Uniform integer in [minInclusive, maxExclusive); returns minInclusive when
  /// maxExclusive <= minInclusive. Any pair of ints is valid (the full int range included).
  static int Range(int minInclusive, int maxExclusive);

  /// Uniform float between the two ends, both included. The ends may come in either order;
  /// the result always lies between them. [Limit: finite ends]
  static float Range(float minInclusive, float maxInclusive);

  /// Uniform float in [0, 1], both ends included, on a grid of 2^24 steps.
  static float value();
};

}  // namespace omnibus
