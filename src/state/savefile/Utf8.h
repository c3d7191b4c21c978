#pragma once
// Text read from a save file: strict UTF-8, as the file format demands of its strings, and a
// printable form of it for messages and listings, so that bytes from a file cannot steer the
// terminal they are shown on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace omnibus {

/// Length of the UTF-8 sequence starting at `bytes` (at most `available` long), its code point
/// in `out`; 0 when it is not strictly valid (overlong forms, surrogates and code points above
/// U+10FFFF are refused). [Limit: available >= 1]
inline std::size_t Utf8SequenceLength(const std::uint8_t* bytes, std::size_t available, char32_t* out) {
  const std::uint8_t lead = bytes[0];
  std::size_t length;
  char32_t cp;
  if (lead < 0x80) {
    *out = lead;
    return 1;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07;
  } else {
    return 0;
  }
  if (available < length) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((bytes[i] & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (bytes[i] & 0x3F);
  }
  if ((length == 3 && cp < 0x800) || (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
      (cp >= 0xD800 && cp <= 0xDFFF)) {
    return 0;
  }
  *out = cp;
  return length;
}

/// Whether `text` is strictly valid UTF-8 throughout (as the reader demands of every string).
bool IsValidUtf8(std::string_view text);

/// `text` with what a terminal could act on written out: control characters (U+0000 to U+001F
/// and U+007F) as \x1b, the C1 controls U+0080 to U+009F as \u009b, bytes that are not valid
/// UTF-8 as \xff, and the backslash itself as \\, so the form reads back unambiguously. Other
/// characters, non-ASCII ones included, are kept.
std::string Printable(std::string_view text);

/// Printable(text) but with backslashes as they are: for a whole message whose quoted parts may
/// be escaped already, so that nothing left in it can act on a terminal.
std::string SafeForTerminal(std::string_view text);

/// Printable(text) in double quotes, for naming a file's text in a message.
std::string Quoted(std::string_view text);

}  // namespace omnibus
