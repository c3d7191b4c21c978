// The daily-reward calendar's claim time must read and write as the phone edition's runtime did.
// tests/interop/RoundTripTimeReference.cs formats and parses the same moments with that
// runtime's own "o" format, in the same zones, through a year of each zone's seasons.

#include "platform/ScopedEnv.h"
#include "platform/clock/LocalClock.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <time.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace omnibus {
namespace {

int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

std::vector<std::string> ReadLines(const std::filesystem::path& path) {
  std::ifstream file(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

TEST(RoundTripTimeInterop, WritesAndReadsAsTheReferenceRuntimeInEveryZoneAndSeason) {
  ASSERT_EQ(Shell("command -v mcs > /dev/null && command -v mono > /dev/null"), 0)
      << "mcs and mono are needed to build and run the reference (Debian packages mono-mcs and "
         "mono-runtime; ./test installs them)";
  if (!std::filesystem::exists("/usr/share/zoneinfo/Europe/Berlin")) GTEST_SKIP() << "no zone database (tzdata)";

  std::string pattern = (std::filesystem::temp_directory_path() / "omnibus-interop-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const std::filesystem::path folder = pattern;
  const std::string dir = "'" + folder.string() + "'";
  ASSERT_EQ(Shell("mcs -out:" + dir + "/reference.exe '" OMNIBUS_INTEROP_DIR "/RoundTripTimeReference.cs' > " + dir +
                  "/mcs.log 2>&1"),
            0)
      << "the reference did not compile; see " << (folder / "mcs.log");

  // Summer time north and south, half- and quarter-hour offsets, and none at all.
  for (const char* zone : {"Europe/Berlin", "America/New_York", "America/St_Johns", "Asia/Kolkata", "Asia/Kathmandu",
                           "Australia/Sydney", "Asia/Shanghai", "UTC"}) {
    SCOPED_TRACE(zone);
    test::ScopedEnv tz("TZ", zone);
    tzset();
    std::vector<std::string> ours;
    {
      std::ofstream input(folder / "input.txt");
      // Every 29 hours and 7 minutes through 2026, at a new hour of the day each time; the hours
      // a change of summer time skips or repeats are left out: no clock shows them once.
      const DateTime start = DateTime::FromCivil(2026, 1, 1, 0, 3, 11, 4'567'890, DateTimeKind::Local);
      constexpr std::int64_t kStep = (29 * 3600 + 7 * 60) * DateTime::kTicksPerSecond;
      for (DateTime local = start; local.Ticks < start.Ticks + 365 * DateTime::kTicksPerDay; local.Ticks += kStep) {
        const std::int64_t hour = 3600 * DateTime::kTicksPerSecond;
        if (LocalClock::UtcOffsetMinutesAt({local.Ticks - hour, local.Kind}) !=
            LocalClock::UtcOffsetMinutesAt({local.Ticks + hour, local.Kind})) {
          continue;
        }
        const std::string text = LocalClock::ToRoundTrip(local);
        input << "w " << local.Ticks << '\n';
        ours.push_back(text);
        // The same instant written in other zones reads as this zone's time of it.
        for (const char* offset : {"+08:00", "-05:00", "+00:00", "+05:45"}) {
          const std::string elsewhere = text.substr(0, 27) + offset;
          input << "r " << elsewhere << '\n';
          const std::optional<DateTime> read = LocalClock::ParseRoundTrip(elsewhere);
          ours.push_back(read ? std::to_string(read->Ticks) : "unreadable " + elsewhere);
        }
      }
    }
    ASSERT_EQ(Shell("TZ=" + std::string(zone) + " mono " + dir + "/reference.exe < " + dir + "/input.txt > " + dir +
                    "/reference.txt"),
              0);
    const std::vector<std::string> reference = ReadLines(folder / "reference.txt");
    ASSERT_GT(ours.size(), 1000u);
    ASSERT_EQ(reference.size(), ours.size());
    const std::vector<std::string> inputs = ReadLines(folder / "input.txt");
    int mismatches = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      if (ours[i] != reference[i] && ++mismatches <= 10) {
        ADD_FAILURE() << inputs[i] << ": omnibus \"" << ours[i] << "\", the reference \"" << reference[i] << "\"";
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
  tzset();
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace omnibus
