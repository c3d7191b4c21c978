/*
 * Converts a PlayFigures record to one line of name=value pairs and back. Both directions walk the
 * same table of names and member pointers, so a figure entered there is written and read without
 * further code, and the member's type picks the number conversion. Writing follows the table's
 * order, while reading accepts the pairs in whatever order they come.
 */
#include "progression/statistics/PlayFigures.h"

#include <array>
#include <charconv>
#include <cmath>
#include <system_error>
#include <type_traits>
#include <variant>

namespace omnibus {

namespace {

using Field = std::variant<double PlayFigures::*, int PlayFigures::*, std::int64_t PlayFigures::*>;

struct Entry {
  std::string_view name;
  Field field;
};

/// Every stored figure by its name in the line; `level` is read from the save instead.
constexpr std::array<Entry, 11> kEntries = {{
    {"timePlayed", &PlayFigures::timePlayed},
    {"city", &PlayFigures::city},
    {"passengersCity", &PlayFigures::passengersCity},
    {"passengersAll", &PlayFigures::passengersAll},
    {"ticketsCity", &PlayFigures::ticketsCity},
    {"ticketsAll", &PlayFigures::ticketsAll},
    {"bestIncomePerMinute", &PlayFigures::bestIncomePerMinute},
    {"bestLevel", &PlayFigures::bestLevel},
    {"citiesReached", &PlayFigures::citiesReached},
    {"advertsWatched", &PlayFigures::advertsWatched},
    {"offlineCollected", &PlayFigures::offlineCollected},
}};

template <class T>
void Append(std::string& line, T value) {
  // The shortest form of a double takes at most 24 characters and a 64-bit integer at most 20, so
  // the conversion has room for every value.
  char digits[32];
  const auto written = std::to_chars(digits, digits + sizeof digits, value);
  line.append(digits, written.ptr);
}

/// `text` as a figure when the whole of it is a number that figure can hold: finite, not
/// negative, in range.
template <class T>
bool Parse(std::string_view text, T& value) {
  T parsed{};
  const auto read = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // from_chars stops at the first character that does not belong: "12x" gives 12 with the end at
  // "x", so the end must be compared too.
  if (read.ec != std::errc() || read.ptr != text.data() + text.size()) return false;
  // from_chars also reads "inf" and "nan", and a NaN would pass the test for negative numbers
  // below.
  if constexpr (std::is_floating_point_v<T>) {
    if (!std::isfinite(parsed)) return false;
  }
  if (parsed < 0) return false;
  value = parsed;
  return true;
}

}  // namespace

std::string StoredFigures(const PlayFigures& figures) {
  std::string line;
  for (const Entry& entry : kEntries) {
    if (!line.empty()) line += ' ';
    line.append(entry.name);
    line += '=';
    std::visit([&](auto field) { Append(line, figures.*field); }, entry.field);
  }
  return line;
}

PlayFigures ReadStoredFigures(std::string_view stored) {
  PlayFigures figures;
  while (!stored.empty()) {
    const std::size_t space = stored.find(' ');
    const std::string_view pair = stored.substr(0, space);
    // The last pair has no space after it. npos + 1 would wrap to 0 and leave the line as it was,
    // so the loop would never end.
    stored = space == std::string_view::npos ? std::string_view() : stored.substr(space + 1);
    const std::size_t equals = pair.find('=');
    if (equals == std::string_view::npos) continue;
    const std::string_view name = pair.substr(0, equals);
    const std::string_view value = pair.substr(equals + 1);
    for (const Entry& entry : kEntries) {
      // A rejected value leaves the field alone, so it keeps its default, or what an earlier pair
      // of the same name gave it.
      if (entry.name == name) std::visit([&](auto field) { Parse(value, figures.*field); }, entry.field);
    }
  }
  return figures;
}

}  // namespace omnibus
