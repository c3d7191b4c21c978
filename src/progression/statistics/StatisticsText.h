#pragma once
// How the statistics panel writes its figures. Each writer appends to a label's own text, so a
// label refreshed while the panel is open keeps its storage and allocates nothing.

#include <cstdint>
#include <string>

namespace omnibus {

/// A length of time played, to the second below an hour and to the minute from there: "45s",
/// "12m 05s", "3h 12m", "2d 03h 12m"; in Chinese "45秒", "12分05秒", "3小时12分", "2天3小时12分".
/// Seconds are cut, not rounded, so the text never runs ahead of the time played; a negative,
/// NaN or infinite length reads as 0 s. [seconds]
void AppendPlayedTime(double seconds, bool chinese, std::string& text);

/// A count with its thousands grouped: "1,234,567". A negative count reads as 0.
void AppendCount(std::int64_t count, std::string& text);

}  // namespace omnibus
