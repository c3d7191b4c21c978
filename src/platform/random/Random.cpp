#include "platform/random/Random.h"

#include <algorithm>

namespace omnibus {
namespace {

struct Xorshift128 {
  std::uint32_t x, y, z, w;
};

// Expands a seed into well-mixed words; nearby seeds give unrelated states.
std::uint64_t SplitMix64(std::uint64_t& counter) {
  std::uint64_t z = (counter += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

Xorshift128 Seeded(std::uint32_t seed) {
  std::uint64_t counter = seed;
  // SplitMix64 is a bijection of its counter, so two consecutive outputs are never both zero:
  // the state can never be the all-zero state xorshift would stay stuck in.
  const std::uint64_t a = SplitMix64(counter);
  const std::uint64_t b = SplitMix64(counter);
  return {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
          static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
}

Xorshift128 g_state = Seeded(0);

std::uint32_t Next() {
  Xorshift128& s = g_state;
  const std::uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ (t ^ (t >> 8));
  return s.w;
}

}  // namespace

void Random::InitState(std::uint32_t seed) { g_state = Seeded(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  const auto width = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) -
                                                static_cast<std::int64_t>(minInclusive));
  // Multiply-and-shift with rejection of the few low products that would favour some values
  // (Lemire's method): unbiased for every width, and rarely draws more than once.
  std::uint64_t product = static_cast<std::uint64_t>(Next()) * width;
  auto low = static_cast<std::uint32_t>(product);
  if (low < width) {
    const std::uint32_t threshold = (0u - width) % width;
    while (low < threshold) {
      product = static_cast<std::uint64_t>(Next()) * width;
      low = static_cast<std::uint32_t>(product);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(minInclusive) +
                          static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float minInclusive, float maxInclusive) {
  const float result = minInclusive + (maxInclusive - minInclusive) * value();
  // Rounding can carry the sum a step past an end; the caller was promised the closed range.
  const float low = std::min(minInclusive, maxInclusive);
  const float high = std::max(minInclusive, maxInclusive);
  return std::clamp(result, low, high);
}

float Random::value() {
  constexpr float kTopOfGrid = 16777215.0f;  // 2^24 - 1: every step is exact in a float
  return static_cast<float>(Next() >> 8) / kTopOfGrid;
}

}  // namespace omnibus
