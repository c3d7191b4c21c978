#pragma once
// Finds the string literals of a C++ source text, so the font atlas can carry exactly the
// characters the game can show. It lexes just enough C++ to be exact about what is text:
// comments, character literals and digit separators are passed over; ordinary, u8, u, U and
// L literals have their escapes decoded; raw literals are taken as written.

#include <string>
#include <string_view>
#include <vector>

namespace omnibus {

struct StringLiteral {
  std::u32string text;  ///< The decoded code points (invalid UTF-8 bytes are left out).
  int line = 0;         ///< Where the literal starts, from 1.
};

/// Every string literal of `source` (UTF-8), in order of appearance. Adjacent literals stay
/// separate. An unterminated literal ends at the end of its line (a raw one at the end of
/// the text).
std::vector<StringLiteral> ScanStringLiterals(std::string_view source);

/// Appends the UTF-8 decoding of `bytes` to `out`, skipping bytes that do not form a valid
/// sequence.
void AppendUtf8(std::string_view bytes, std::u32string& out);

}  // namespace omnibus
