// ALSA's own error lines go to the platform log at debug level, not to standard error.

#include "platform/LogCapture.h"
#include "platform/audio/AlsaLog.h"

#include <alsa/asoundlib.h>
#include <gtest/gtest.h>

namespace omnibus {
namespace {

TEST(AlsaLog, ALSAsOwnErrorsReachTheLogAtDebugLevelOnly) {
  audio::RouteAlsaErrorsToLog();
  test::LogCapture log;
  const auto openMissingDevice = [] {
    snd_pcm_t* pcm = nullptr;
    EXPECT_LT(snd_pcm_open(&pcm, "omnibus-no-such-device", SND_PCM_STREAM_PLAYBACK, 0), 0);
  };
  openMissingDevice();
  EXPECT_TRUE(log.lines.empty()) << "below the default level: " << log.lines.front().message;

  Log::SetMinimumLevel(LogLevel::Debug);
  openMissingDevice();
  Log::SetMinimumLevel(LogLevel::Info);
  ASSERT_FALSE(log.lines.empty());
  EXPECT_EQ(log.lines[0].level, LogLevel::Debug);
  EXPECT_EQ(log.lines[0].message.rfind("ALSA: ", 0), 0u) << log.lines[0].message;
  EXPECT_NE(log.lines[0].message.find("omnibus-no-such-device"), std::string::npos) << log.lines[0].message;
}

}  // namespace
}  // namespace omnibus
