// The synthesised clips: audible, never clipping, free of clicks at their ends, and a music loop
// whose seam cannot be heard.

#include "shell/sound/SoundBank.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace omnibus {
namespace {

float Peak(const AudioClip& clip) {
  float peak = 0;
  for (float sample : clip.samples) peak = std::max(peak, std::fabs(sample));
  return peak;
}

TEST(SoundBankTest, EveryClipIsAudibleUnclippedAndStartsAndEndsQuietly) {
  const SoundBank& bank = SoundBank::Get();
  for (const AudioClip* clip : {&bank.DialogPopUp, &bank.DialogClose, &bank.ButtonClick, &bank.LevelUp, &bank.Coins,
                                &bank.Unlock, &bank.Build, &bank.Horns[0], &bank.Horns[1], &bank.Horns[2]}) {
    ASSERT_FALSE(clip->samples.empty()) << clip->name;
    EXPECT_LE(clip->length(), 1.0f) << clip->name;
    EXPECT_GT(Peak(*clip), 0.5f) << clip->name;
    EXPECT_LE(Peak(*clip), 1.0f) << clip->name;
    EXPECT_LT(std::fabs(clip->samples.front()), 0.02f) << clip->name;
    EXPECT_LT(std::fabs(clip->samples.back()), 0.02f) << clip->name;
  }
  EXPECT_NE(bank.Horns[0].samples, bank.Horns[1].samples);
  EXPECT_NE(bank.Horns[1].samples, bank.Horns[2].samples);
}

TEST(SoundBankTest, TheMusicLoopsWithoutASeam) {
  const AudioClip& music = SoundBank::Get().Music;
  EXPECT_GE(music.length(), 8.0f);
  EXPECT_LE(music.length(), 16.0f);
  EXPECT_LE(Peak(music), 1.0f);
  // Across the seam the wave moves no more than it does between neighbouring samples anywhere.
  float largestStep = 0;
  for (std::size_t i = 1; i < music.samples.size(); ++i) {
    largestStep = std::max(largestStep, std::fabs(music.samples[i] - music.samples[i - 1]));
  }
  EXPECT_LE(std::fabs(music.samples.front() - music.samples.back()), largestStep);
}

}  // namespace
}  // namespace omnibus
