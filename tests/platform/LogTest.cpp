/*
 * Checks which lines pass the minimum level and whether they reach an installed sink or stderr.
 * Sink and level are static state, so a test has to put both back: LogCapture or SetSink({})
 * clears the sink, and the fixture resets the level.
 */
#include "platform/log/Log.h"

#include "platform/LogCapture.h"

#include <gtest/gtest.h>

namespace omnibus {
namespace {

class LogTest : public ::testing::Test {
 protected:
  ~LogTest() override { Log::SetMinimumLevel(LogLevel::Info); }
};

TEST_F(LogTest, SinkReceivesEachLineWithItsLevel) {
  test::LogCapture capture;
  Log::Info("a");
  Log::Warning("b");
  Log::Error("c");
  ASSERT_EQ(capture.lines.size(), 3u);
  EXPECT_EQ(capture.lines[0].level, LogLevel::Info);
  EXPECT_EQ(capture.lines[0].message, "a");
  EXPECT_EQ(capture.lines[1].level, LogLevel::Warning);
  EXPECT_EQ(capture.lines[2].level, LogLevel::Error);
  EXPECT_EQ(capture.lines[2].message, "c");
}

TEST_F(LogTest, MinimumLevelDropsLowerLines) {
  test::LogCapture capture;
  // The threshold is inclusive: at Warning a Warning passes, and at Error the same call is
  // dropped.
  Log::SetMinimumLevel(LogLevel::Warning);
  Log::Info("hidden");
  Log::Warning("shown");
  Log::SetMinimumLevel(LogLevel::Error);
  Log::Warning("hidden");
  Log::Error("shown");
  ASSERT_EQ(capture.lines.size(), 2u);
  EXPECT_EQ(capture.lines[0].level, LogLevel::Warning);
  EXPECT_EQ(capture.lines[1].level, LogLevel::Error);
}

TEST_F(LogTest, SinkMayLogItself) {
  std::vector<std::string> seen;
  Log::SetSink([&seen](LogLevel level, std::string_view message) {
    seen.emplace_back(message);
    // Info re-enters this sink. Echoing only for Error ends the recursion after one extra line.
    if (level == LogLevel::Error) Log::Info("echo");
  });
  Log::Error("first");
  // The sink holds a reference to seen, so it must go before seen does.
  Log::SetSink({});
  EXPECT_EQ(seen, (std::vector<std::string>{"first", "echo"}));
}

TEST_F(LogTest, WithoutSinkLinesGoToStderrTagged) {
  ::testing::internal::CaptureStderr();
  Log::Info("loaded 3 stations");
  Log::Warning("slow frame");
  Log::Error("save failed");
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[info] loaded 3 stations\n[warning] slow frame\n[error] save failed\n");
}

}  // namespace
}  // namespace omnibus
