// The three analytics sinks: one JSON object a line in analytics.jsonl, kept across games, never
// written through anything but a regular file, and never broken by what a token holds.

#include "platform/LogCapture.h"
#include "platform/analytics/AnalyticsLines.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace omnibus {
namespace {

namespace fs = std::filesystem;

// Sends events through the three services and reads analytics.jsonl back to check what reached the
// disk. An AnalyticsLines opens the sink on its own folder with a fixed clock and closes it at the
// end. Tests that need something already standing at the file's path close the sink, put it there
// and open again, since Open decides whether the file can be used.
TEST(AnalyticsSinks, EachServiceWritesOneObjectALineWithTheLocalTime) {
  struct Case {
    // Held as a function so that the event is sent once the case's own sink is open.
    std::function<void()> send;
    std::string line;
  };
  const std::vector<Case> cases = {
      {[] { Analytics::DesignEvent("Levelup_AdClick:City0"); },
       R"({"service":"design","name":"Levelup_AdClick:City0","time":"2026-12-25T10:00:00.1234567"})"},
      {[] { Analytics::LogEvent("sessionTime15_30"); },
       R"({"service":"eventlog","name":"sessionTime15_30","time":"2026-12-25T10:00:00.1234567"})"},
      {[] { Analytics::LogEvent("City2StationUpg", "ToLevel", 4); },
       R"({"service":"eventlog","name":"City2StationUpg","parameter":"ToLevel","value":4,"time":"2026-12-25T10:00:00.1234567"})"},
      {[] { Analytics::LogEvent("Far", "Big", -9'000'000'000'000'000'000); },
       R"({"service":"eventlog","name":"Far","parameter":"Big","value":-9000000000000000000,"time":"2026-12-25T10:00:00.1234567"})"},
      {[] { Analytics::AttributionEvent("k3v9qa"); },
       R"({"service":"attribution","name":"k3v9qa","time":"2026-12-25T10:00:00.1234567"})"},
      {[] { Analytics::AttributionEvent(""); },
       R"({"service":"attribution","name":"","time":"2026-12-25T10:00:00.1234567"})"},
  };
  for (const Case& c : cases) {
    test::AnalyticsLines sink;
    c.send();
    // Comparing the whole text also fixes the order of the keys, the absence of "parameter" and
    // "value" when none were given, the seven digits of the fraction and the closing newline.
    EXPECT_EQ(sink.Text(), c.line + "\n");
  }
}

TEST(AnalyticsSinks, LinesOfEveryGameAreKeptOneAfterAnother) {
  test::AnalyticsLines sink;
  Analytics::LogEvent("first");
  Analytics::Close();
  // Dropped, not kept for later: the events read back at the end go straight from "first" to
  // "second".
  Analytics::LogEvent("while closed");
  EXPECT_TRUE(Analytics::File().empty());
  // Opening the same folder again must add to the file, not start it afresh.
  Analytics::Open(sink.folder.Path());
  EXPECT_EQ(Analytics::File(), sink.folder / Analytics::kFileName);
  Analytics::LogEvent("second");
  EXPECT_EQ(sink.Events(), (std::vector<std::string>{"eventlog first", "eventlog second"}));
}

TEST(AnalyticsSinks, ALineCutShortByTheLastGameDoesNotSwallowTheNextEvent) {
  test::AnalyticsLines sink;
  Analytics::Close();
  // The text ends in the middle of a line, without a newline. Unless the sink ends that line
  // first, the next event would be glued to it and neither could be read.
  WriteFileAtomically(sink.folder / Analytics::kFileName, "{\"service\":\"eventlog\",\"name\":\"cut\"\n{\"serv");
  Analytics::Open(sink.folder.Path());
  Analytics::LogEvent("next");
  // Read raw because Parsed would throw on the two broken lines.
  const std::vector<std::string> raw = sink.Raw();
  ASSERT_EQ(raw.size(), 3u) << sink.Text();
  EXPECT_EQ(raw[1], "{\"serv");
  EXPECT_EQ(nlohmann::json::parse(raw[2]).at("name"), "next");
}

TEST(AnalyticsSinks, OnlyARegularFileIsWrittenTo) {
  struct Case {
    // Puts something other than a regular file at the path of the events, with a second path for a
    // link to point to.
    std::function<void(const fs::path& at, const fs::path& elsewhere)> place;
    std::string reason;  ///< What the warning says stands there.
  };
  const std::vector<Case> cases = {
      {[](const fs::path& at, const fs::path& elsewhere) {
         // Here the link's target exists, so following it would add to that file. In the next case
         // it does not, and following the link would create it.
         WriteFileAtomically(elsewhere, "");
         fs::create_symlink(elsewhere, at);
       },
       "(it is a symbolic link)"},
      {[](const fs::path& at, const fs::path& elsewhere) { fs::create_symlink(elsewhere, at); }, "(it is a symbolic link)"},
      {[](const fs::path& at, const fs::path&) { fs::create_directory(at); }, "(it is a folder)"},
      {[](const fs::path& at, const fs::path&) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, "(it is a named pipe)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reason);
    test::AnalyticsLines sink;
    Analytics::Close();
    const fs::path at = sink.folder / Analytics::kFileName;
    // The sink's first opening may have left a file here, and making a link, folder or pipe fails
    // where something already stands.
    fs::remove(at);
    const fs::path elsewhere = sink.folder / "elsewhere";
    c.place(at, elsewhere);
    test::LogCapture log;
    Analytics::Open(sink.folder.Path());
    Analytics::AttributionEvent("k3v9qa");
    EXPECT_TRUE(Analytics::File().empty());
    // One warning for the opening and none for the event sent after it, which is dropped quietly.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(log.lines[0].message, "analytics: cannot keep events in " + at.string() + " " + c.reason);
    std::error_code none;
    // A target that was never created counts as 0 bytes, so one check covers both a file written
    // to and a file newly made.
    EXPECT_EQ(fs::exists(elsewhere, none) ? fs::file_size(elsewhere) : 0u, 0u);
  }
}

TEST(AnalyticsSinks, APipeWithAReaderIsRefusedToo) {
  test::AnalyticsLines sink;
  Analytics::Close();
  const fs::path at = sink.folder / Analytics::kFileName;
  fs::remove(at);
  ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0);
  // Without O_NONBLOCK this open would wait for a writer. With a reader present, opening the pipe
  // for writing succeeds, so the sink cannot count on a failed open and has to look at what kind
  // of file it is.
  const int reader = ::open(at.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  test::LogCapture log;
  Analytics::Open(sink.folder.Path());
  Analytics::AttributionEvent("k3v9qa");
  EXPECT_TRUE(Analytics::File().empty());
  char byte;
  // An empty pipe gives 0 when nobody has it open for writing and -1 when somebody does. Only a
  // result of 1 would mean that an event got through.
  EXPECT_LE(::read(reader, &byte, 1), 0);
  ::close(reader);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0].message, "analytics: cannot keep events in " + at.string() + " (it is a named pipe)");
}

TEST(AnalyticsSinks, AnyTokenGivesOneValidLine) {
  struct Case {
    std::string token;
    // Bytes that are not valid UTF-8 come back as U+FFFD: two for \xff\xfe, but one for the cut
    // sequence \xe4\xb8. Control characters, quotes and the NUL come back unchanged.
    std::string kept;  ///< The name as the line holds it.
  };
  const std::vector<Case> cases = {
      {"ab\ncd", "ab\ncd"},
      {"tab\there\r", "tab\there\r"},
      {"\x1b[31mred\x01", "\x1b[31mred\x01"},
      {"quote\"back\\slash", "quote\"back\\slash"},
      {"bad\xff\xfe", "bad\xEF\xBF\xBD\xEF\xBF\xBD"},
      {"cut\xe4\xb8", "cut\xEF\xBF\xBD"},
      {std::string("nul\0end", 7), std::string("nul\0end", 7)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kept);
    test::AnalyticsLines sink;
    Analytics::AttributionEvent(c.token);
    Analytics::DesignEvent(c.token);
    const std::vector<nlohmann::json> lines = sink.Parsed();
    // Two lines for two events shows that a newline inside a token is escaped and does not split
    // its line.
    ASSERT_EQ(lines.size(), 2u) << sink.Text();
    EXPECT_EQ(lines[0].at("name"), c.kept);
    EXPECT_EQ(lines[1].at("name"), c.kept);
  }
}

}  // namespace
}  // namespace omnibus
