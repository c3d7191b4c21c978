#include "progression/statistics/StatisticsText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace omnibus {

namespace {

void AppendWhole(std::int64_t value, std::string& text) {
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, written.ptr);
}

/// `value` in at least two digits: the minutes after hours, the seconds after minutes.
void AppendTwoDigits(std::int64_t value, std::string& text) {
  if (value < 10) text += '0';
  AppendWhole(value, text);
}

}  // namespace

void AppendPlayedTime(double seconds, bool chinese, std::string& text) {
  // Up to 2^53 s every whole second is exact; beyond that (hundreds of millions of years) the
  // cut saturates rather than overflow.
  constexpr double kLongest = 9007199254740992.0;
  const std::int64_t whole =
      seconds >= 0 && std::isfinite(seconds) ? static_cast<std::int64_t>(std::min(std::floor(seconds), kLongest)) : 0;
  const std::int64_t days = whole / 86400;
  const std::int64_t hours = whole % 86400 / 3600;
  const std::int64_t minutes = whole % 3600 / 60;
  const std::int64_t rest = whole % 60;
  // After a larger unit English pads to two digits ("3h 05m"); Chinese pads only the seconds.
  const auto after = [chinese, &text](std::int64_t value) {
    if (chinese) {
      AppendWhole(value, text);
    } else {
      AppendTwoDigits(value, text);
    }
  };
  if (days > 0) {
    AppendWhole(days, text);
    text += chinese ? "天" : "d ";
    after(hours);
    text += chinese ? "小时" : "h ";
    after(minutes);
    text += chinese ? "分" : "m";
  } else if (hours > 0) {
    AppendWhole(hours, text);
    text += chinese ? "小时" : "h ";
    after(minutes);
    text += chinese ? "分" : "m";
  } else if (minutes > 0) {
    AppendWhole(minutes, text);
    text += chinese ? "分" : "m ";
    AppendTwoDigits(rest, text);
    text += chinese ? "秒" : "s";
  } else {
    AppendWhole(rest, text);
    text += chinese ? "秒" : "s";
  }
}

void AppendCount(std::int64_t count, std::string& text) {
  if (count < 0) count = 0;
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, count);
  const std::size_t length = static_cast<std::size_t>(written.ptr - digits);
  for (std::size_t i = 0; i < length; ++i) {
    if (i > 0 && (length - i) % 3 == 0) text += ',';
    text += digits[i];
  }
}

}  // namespace omnibus
