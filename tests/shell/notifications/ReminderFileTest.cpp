// reminders.json as a desktop facility reads it.

#include "shell/notifications/ReminderFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace omnibus {
namespace {

TEST(ReminderFile, LocalTimesCarryTheirZonesOffset) {
  const DateTime local = DateTime::FromCivil(2026, 12, 25, 16, 0, 0, 1234567, DateTimeKind::Local);
  const struct {
    DateTime moment;
    int offset;
    const char* text;
  } cases[] = {
      {local, 0, "2026-12-25T16:00:00.1234567+00:00"},
      {local, 28800, "2026-12-25T16:00:00.1234567+08:00"},
      {local, 20700, "2026-12-25T16:00:00.1234567+05:45"},
      {local, -12600, "2026-12-25T16:00:00.1234567-03:30"},
      {{local.Ticks, DateTimeKind::Utc}, 0, "2026-12-25T16:00:00.1234567Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(RoundTripText(c.moment, c.offset), c.text) << c.offset;
}

TEST(ReminderFile, ListsTheLeavingsRemindersByIdOrNoneForAPlayerWhoIsBack) {
  const DateTime left = DateTime::FromCivil(2026, 12, 25, 12, 0, 0, 0, DateTimeKind::Local);
  const auto later = [left](int seconds) { return DateTime{left.Ticks + seconds * DateTime::kTicksPerSecond}; };
  const std::vector<ReminderEntry> asked{{"ntf_04", later(600), "有你的免费奖励!", "快去领取你的每日奖励，别错过啦!"},
                                         {"ntf_01", later(14400), "Come Back!", "collect now"}};
  const auto file = nlohmann::json::parse(ReminderFileText(left, asked));
  EXPECT_EQ(file["version"], 1);
  ASSERT_EQ(file["reminders"].size(), 2u);
  EXPECT_EQ(file["reminders"][0]["id"], "ntf_01");
  EXPECT_EQ(file["reminders"][0]["title"], "Come Back!");
  EXPECT_EQ(file["reminders"][1]["id"], "ntf_04");
  EXPECT_EQ(file["reminders"][1]["body"], "快去领取你的每日奖励，别错过啦!");
  EXPECT_EQ(file["reminders"][0]["dueUnix"].get<std::int64_t>() - file["leftAtUnix"].get<std::int64_t>(), 14400);
  EXPECT_EQ(file["reminders"][1]["dueUnix"].get<std::int64_t>() - file["leftAtUnix"].get<std::int64_t>(), 600);
  EXPECT_EQ(file["reminders"][1]["due"].get<std::string>().substr(0, 27), "2026-12-25T12:10:00.0000000");

  EXPECT_EQ(nlohmann::json::parse(ReminderFileText(std::nullopt, asked)),
            nlohmann::json::parse(R"({"version": 1, "reminders": []})"));
}

}  // namespace
}  // namespace omnibus
