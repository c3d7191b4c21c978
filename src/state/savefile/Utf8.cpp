/*
 * Steps through text one UTF-8 sequence at a time with Utf8SequenceLength, either to validate it
 * or to rewrite it with control characters and stray bytes escaped. Escaped does the work for the
 * public text forms, which differ in whether a backslash doubles and whether quotes are added.
 */
#include "state/savefile/Utf8.h"

#include <cstdio>

namespace omnibus {

namespace {

void AppendEscape(std::string& out, const char* format, unsigned value) {
  char escape[8];
  const int length = std::snprintf(escape, sizeof escape, format, value);
  out.append(escape, static_cast<std::size_t>(length));
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp;
    const std::size_t length = Utf8SequenceLength(bytes + i, text.size() - i, &cp);
    if (length == 0) return false;
    i += length;
  }
  return true;
}

namespace {

std::string Escaped(std::string_view text, bool backslashToo) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    char32_t cp;
    const std::size_t length = Utf8SequenceLength(bytes + i, text.size() - i, &cp);
    if (length == 0) {
      AppendEscape(out, "\\x%02x", bytes[i]);
      // Skips one byte only, so a valid character after a broken sequence survives: E2 41 becomes
      // \xe2A.
      ++i;
      continue;
    }
    if (cp == '\\' && backslashToo) out += "\\\\";
    else if (cp < 0x20 || cp == 0x7F) AppendEscape(out, "\\x%02x", static_cast<unsigned>(cp));
    else if (cp >= 0x80 && cp <= 0x9F) AppendEscape(out, "\\u%04x", static_cast<unsigned>(cp));
    else out.append(text.substr(i, length));
    i += length;
  }
  return out;
}

}  // namespace

std::string Printable(std::string_view text) { return Escaped(text, true); }

std::string SafeForTerminal(std::string_view text) { return Escaped(text, false); }

std::string Quoted(std::string_view text) { return "\"" + Printable(text) + "\""; }

}  // namespace omnibus
