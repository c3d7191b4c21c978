// reminders.json as a desktop facility reads it.

#include "platform/ScopedEnv.h"
#include "shell/notifications/ReminderFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <time.h>

namespace omnibus {
namespace {

// The sign in a POSIX TZ string is the reverse of the usual one: "IST-5:30" lies east of Greenwich
// and is written +05:30. Noon there comes 19800 s before noon UTC, so 1798200000 becomes
// 1798180200. The last case falls in summer time, so EST5EDT gives -04:00 and not -05:00.
TEST(ReminderFile, EachMomentIsWrittenInLocalTimeWithItsOffsetAndAsUnixSeconds) {
  const DateTime noon = DateTime::FromCivil(2026, 12, 25, 12, 0, 0, 0, DateTimeKind::Local);
  const DateTime summer = DateTime::FromCivil(2026, 7, 1, 12, 0, 0, 0, DateTimeKind::Local);
  const struct {
    const char* tz;
    DateTime left;
    const char* text;
    std::int64_t unix;
  } cases[] = {
      {"UTC0", noon, "2026-12-25T12:00:00.0000000+00:00", 1798200000},
      {"IST-5:30", noon, "2026-12-25T12:00:00.0000000+05:30", 1798180200},
      {"NST3:30", noon, "2026-12-25T12:00:00.0000000-03:30", 1798212600},
      {"EST5EDT,M3.2.0,M11.1.0", summer, "2026-07-01T12:00:00.0000000-04:00", 1782921600},
  };
  for (const auto& c : cases) {
    const test::ScopedEnv zone("TZ", c.tz);
    // The C library keeps the zone it read last; without this call the new TZ value might not be
    // used.
    tzset();
    const DateTime due{c.left.Ticks + 14400 * DateTime::kTicksPerSecond, DateTimeKind::Local};
    const auto file = nlohmann::json::parse(ReminderFileText(c.left, {{"ntf_01", due, "Come Back!", "now"}}));
    EXPECT_EQ(file["leftAt"], c.text) << c.tz;
    EXPECT_EQ(file["leftAtUnix"], c.unix) << c.tz;
    EXPECT_EQ(file["reminders"][0]["dueUnix"], c.unix + 14400) << c.tz;
  }
  tzset();  // the machine's own zone again
}

TEST(ReminderFile, ListsTheLeavingsRemindersByIdOrNoneForAPlayerWhoIsBack) {
  const DateTime left = DateTime::FromCivil(2026, 12, 25, 12, 0, 0, 0, DateTimeKind::Local);
  const auto later = [left](int seconds) {
    return DateTime{left.Ticks + seconds * DateTime::kTicksPerSecond, DateTimeKind::Local};
  };
  // Given in the reverse of the expected order. ntf_04 is also due first, after 600 s against
  // 14400, so the checks below tell sorting by id from sorting by time.
  const std::vector<ReminderEntry> asked{{"ntf_04", later(600), "有你的免费奖励!", "快去领取你的每日奖励，别错过啦!"},
                                         {"ntf_01", later(14400), "Come Back!", "collect now"}};
  const auto file = nlohmann::json::parse(ReminderFileText(left, asked));
  EXPECT_EQ(file["version"], 1);
  ASSERT_EQ(file["reminders"].size(), 2u);
  EXPECT_EQ(file["reminders"][0]["id"], "ntf_01");
  EXPECT_EQ(file["reminders"][0]["title"], "Come Back!");
  EXPECT_EQ(file["reminders"][1]["id"], "ntf_04");
  EXPECT_EQ(file["reminders"][1]["body"], "快去领取你的每日奖励，别错过啦!");
  // The first 27 characters end with the seven decimals; the offset after them depends on the
  // machine's zone and is left out.
  EXPECT_EQ(file["reminders"][1]["due"].get<std::string>().substr(0, 27), "2026-12-25T12:10:00.0000000");

  // With no moment of leaving, the reminders passed in are ignored and the list is empty.
  EXPECT_EQ(nlohmann::json::parse(ReminderFileText(std::nullopt, asked)),
            nlohmann::json::parse(R"({"version": 1, "reminders": []})"));
}

}  // namespace
}  // namespace omnibus
