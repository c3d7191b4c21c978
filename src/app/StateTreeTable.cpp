/*
 * Turns numbers into their shortest round-trip text and lays the gathered rows out in columns.
 * Render goes over the rows twice, because both column widths must be known before the first row
 * is padded.
 */
#include "app/StateTreeTable.h"

#include <algorithm>
#include <charconv>

namespace omnibus {

std::string StateTreeTable::Text(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string StateTreeTable::Text(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string StateTreeTable::Render() const {
  std::size_t pathWidth = 0;
  std::size_t valueWidth = 0;
  for (const Line& line : lines_) {
    pathWidth = std::max(pathWidth, line.path.size());
    valueWidth = std::max(valueWidth, line.value.size());
  }
  std::string out;
  for (const Line& line : lines_) {
    out += line.path;
    // With a widest path of 10, a path of 7 gets 10 - 7 + 2 = 5 spaces; the widest itself gets 2.
    out.append(pathWidth - line.path.size() + 2, ' ');
    out += line.value;
    if (line.derived) {
      out.append(valueWidth - line.value.size() + 2, ' ');
      out += "derived";
    }
    out += '\n';
  }
  return out;
}

}  // namespace omnibus
