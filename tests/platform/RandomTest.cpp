#include "platform/random/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace omnibus {
namespace {

// A mixed run of draws, so every entry point takes part in the sequence.
std::vector<double> Draws(std::uint32_t seed) {
  Random::InitState(seed);
  std::vector<double> draws;
  for (int i = 0; i < 50; ++i) {
    draws.push_back(Random::Range(-100, 100));
    draws.push_back(Random::Range(-1.5f, 2.5f));
    draws.push_back(Random::value());
  }
  return draws;
}

TEST(RandomTest, SameSeedRepeatsTheSequence) {
  EXPECT_EQ(Draws(2026), Draws(2026));
  EXPECT_NE(Draws(2026), Draws(2027));
  EXPECT_NE(Draws(0), Draws(1));
}

// A seeded run must repeat on every machine and after every rebuild. These numbers come from a
// separate model of the generator, not from this code.
TEST(RandomTest, SequenceIsPinned) {
  Random::InitState(42);
  std::vector<int> ints;
  for (int i = 0; i < 6; ++i) ints.push_back(Random::Range(0, 1000));
  EXPECT_EQ(ints, (std::vector<int>{359, 344, 863, 541, 949, 611}));
  EXPECT_EQ(Random::value(), 0x1.76de72p-3f);
  // A width just over 2^31 redraws about half the time; the redraws are part of the sequence.
  std::vector<int> wide;
  for (int i = 0; i < 6; ++i) wide.push_back(Random::Range(INT_MIN, 1));
  EXPECT_EQ(wide, (std::vector<int>{-1818299390, -754479512, -326094938, -1999962922, -1399617466,
                                    -1055626058}));
}

TEST(RandomTest, IntRangeHitsEveryValueEvenlyAndNeverMax) {
  Random::InitState(7);
  constexpr int kDraws = 100'000;
  std::vector<int> counts(10, 0);
  for (int i = 0; i < kDraws; ++i) {
    const int drawn = Random::Range(-3, 7);
    ASSERT_GE(drawn, -3);
    ASSERT_LT(drawn, 7);
    ++counts[drawn + 3];
  }
  for (int count : counts) EXPECT_NEAR(count, kDraws / 10, kDraws / 100);
}

TEST(RandomTest, IntRangeEdges) {
  struct Case {
    int min, max, expected;
  };
  for (const Case& c : {Case{5, 5, 5}, Case{3, 1, 3}, Case{INT_MAX, INT_MIN, INT_MAX},
                        Case{INT_MIN, INT_MIN + 1, INT_MIN}, Case{INT_MAX - 1, INT_MAX, INT_MAX - 1}}) {
    EXPECT_EQ(Random::Range(c.min, c.max), c.expected) << c.min << ", " << c.max;
  }
}

TEST(RandomTest, FullIntRangeReachesBothHalves) {
  Random::InitState(3);
  int negative = 0;
  for (int i = 0; i < 1000; ++i) negative += Random::Range(INT_MIN, INT_MAX) < 0;
  EXPECT_NEAR(negative, 500, 60);
}

TEST(RandomTest, FloatRangeStaysBetweenItsEnds) {
  struct Case {
    float a, b;
  };
  Random::InitState(11);
  for (const Case& c : {Case{-2.5f, 7.0f}, Case{3.0f, 1.0f}, Case{0.0f, 1e-30f}, Case{-1e30f, 1e30f},
                        Case{0.1f, 0.1f + 1e-8f}, Case{16777216.0f, 16777218.0f}}) {
    const float low = std::min(c.a, c.b), high = std::max(c.a, c.b);
    float seenLow = high, seenHigh = low;
    for (int i = 0; i < 20'000; ++i) {
      const float drawn = Random::Range(c.a, c.b);
      ASSERT_GE(drawn, low) << c.a << ", " << c.b;
      ASSERT_LE(drawn, high) << c.a << ", " << c.b;
      seenLow = std::min(seenLow, drawn);
      seenHigh = std::max(seenHigh, drawn);
    }
    // The draws spread over the range rather than sticking to one end.
    EXPECT_LE(seenLow, low + (high - low) * 0.01f) << c.a << ", " << c.b;
    EXPECT_GE(seenHigh, high - (high - low) * 0.01f) << c.a << ", " << c.b;
  }
  EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
}

TEST(RandomTest, ValueIsUniformOnTheClosedUnitInterval) {
  Random::InitState(5);
  constexpr int kDraws = 100'000;
  double sum = 0;
  int lowerHalf = 0;
  for (int i = 0; i < kDraws; ++i) {
    const float drawn = Random::value();
    ASSERT_GE(drawn, 0.0f);
    ASSERT_LE(drawn, 1.0f);
    sum += drawn;
    lowerHalf += drawn < 0.5f;
  }
  EXPECT_NEAR(sum / kDraws, 0.5, 0.005);
  EXPECT_NEAR(lowerHalf, kDraws / 2, kDraws / 100);
}

}  // namespace
}  // namespace omnibus
