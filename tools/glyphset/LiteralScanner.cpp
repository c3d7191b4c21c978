/*
 * Finds the string literals in C++ source and decodes each to UTF-32, together with the line it
 * starts on. Run looks at the character at i_ and passes control to a routine that moves i_ past a
 * whole comment, number, word or literal, so a quote inside a comment or character literal never
 * opens a string. Prefixed and raw literals are reached through Identifier, because their prefix
 * first reads as a word. Quoted resolves escapes while Raw leaves them alone, and both decode
 * their bytes through AppendUtf8, which drops malformed sequences.
 */
#include "LiteralScanner.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace omnibus {
namespace {

// Bytes from 0x80 up count as part of a word, so a UTF-8 letter does not split it. Callers cast to
// unsigned char because a plain char may be negative and fail that test.
bool IsIdentifierChar(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         c >= 0x80;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The -1 for other characters is what ends the digit loops in Quoted.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// U+4E2D, for example, becomes E4 B8 AD. A surrogate is encoded as it stands and dropped later by
// AppendUtf8.
void AppendUtf8Encoded(char32_t cp, std::string& out) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Holds only a view, so the source must outlive it, and Run moves the results out, so one scanner
// serves one run.
class Scanner {
 public:
  explicit Scanner(std::string_view source) : s_(source) {}

  // Numbers are tested before words because digits are identifier characters too. Each branch
  // moves i_ forward, which is what ends the loop.
  std::vector<StringLiteral> Run() {
    while (i_ < s_.size()) {
      const char c = s_[i_];
      const char next = i_ + 1 < s_.size() ? s_[i_ + 1] : '\0';
      if (c == '/' && next == '/') {
        SkipLineComment();
      } else if (c == '/' && next == '*') {
        const std::size_t end = s_.find("*/", i_ + 2);
        i_ = end == std::string_view::npos ? s_.size() : end + 2;
      } else if (IsDigit(c) || (c == '.' && IsDigit(next))) {
        SkipNumber();
      } else if (IsIdentifierChar(static_cast<unsigned char>(c))) {
        Identifier();
      } else if (c == '"') {
        Quoted(i_, /*wide=*/false);
      } else if (c == '\'') {
        SkipCharacter();
      } else {
        ++i_;
      }
    }
    return std::move(found_);
  }

 private:
  void SkipLineComment() {
    while (i_ < s_.size() && s_[i_] != '\n') {
      // A backslash at the end of the line carries the comment on to the next one.
      if (s_[i_] == '\\' && i_ + 1 < s_.size() && s_[i_ + 1] == '\n') ++i_;
      ++i_;
    }
  }

  // A pp-number: digits, letters, dots, digit separators and exponent signs, so 1'000 is not
  // mistaken for the start of a character literal.
  void SkipNumber() {
    ++i_;
    while (i_ < s_.size()) {
      const char c = s_[i_];
      const char prev = s_[i_ - 1];
      // A sign belongs to the number only right after an exponent letter, as in 1e+5 or 0x1p-3.
      if ((c == '+' || c == '-') && (prev == 'e' || prev == 'E' || prev == 'p' || prev == 'P')) {
        ++i_;
      } else if (c == '\'' && i_ + 1 < s_.size() &&
                 IsIdentifierChar(static_cast<unsigned char>(s_[i_ + 1]))) {
        i_ += 2;
      } else if (c == '.' || IsIdentifierChar(static_cast<unsigned char>(c))) {
        ++i_;
      } else {
        break;
      }
    }
  }

  void Identifier() {
    const std::size_t start = i_;
    while (i_ < s_.size() && IsIdentifierChar(static_cast<unsigned char>(s_[i_]))) ++i_;
    if (i_ >= s_.size()) return;
    const std::string_view word = s_.substr(start, i_ - start);
    const char quote = s_[i_];
    static constexpr std::array<std::string_view, 4> kPrefixes{"u8", "u", "U", "L"};
    static constexpr std::array<std::string_view, 5> kRawPrefixes{"R", "u8R", "uR", "UR", "LR"};
    // The whole word must match. After any other word i_ stays on the quote, and Run reads a plain
    // literal from there.
    const bool prefix = std::find(kPrefixes.begin(), kPrefixes.end(), word) != kPrefixes.end();
    const bool rawPrefix =
        std::find(kRawPrefixes.begin(), kRawPrefixes.end(), word) != kRawPrefixes.end();
    if (quote == '"' && rawPrefix) {
      Raw(start);
    } else if (quote == '"' && prefix) {
      Quoted(start, /*wide=*/word != "u8");
    } else if (quote == '\'' && prefix) {
      SkipCharacter();
    }
  }

  // An escape is skipped as two characters, so '\'' does not end at its middle quote. Stopping at
  // a line end keeps a stray apostrophe from swallowing the lines below.
  void SkipCharacter() {
    ++i_;
    while (i_ < s_.size() && s_[i_] != '\'' && s_[i_] != '\n') i_ += s_[i_] == '\\' ? 2 : 1;
    if (i_ < s_.size() && s_[i_] == '\'') ++i_;
  }

  // `i_` is on the opening quote; `start` is where the literal (with its prefix) begins. In a
  // narrow literal \x and octal escapes are bytes of the UTF-8 text; in a wide one they are
  // code units, taken as code points.
  void Quoted(std::size_t start, bool wide) {
    StringLiteral literal;
    literal.line = LineAt(start);
    std::string bytes;
    // Decodes the bytes gathered so far. Wide literals need this before each escaped value, or the
    // plain text in front of it would come out after it.
    auto flush = [&] {
      AppendUtf8(bytes, literal.text);
      bytes.clear();
    };
    auto unit = [&](char32_t value) {
      if (wide) {
        flush();
        literal.text += value;
      } else {
        // Escaped bytes join their neighbours before decoding, so \xe4\xbd\xa0 yields one
        // character.
        bytes += static_cast<char>(value & 0xFF);
      }
    };
    auto codePoint = [&](char32_t cp) {
      if (wide) {
        flush();
        literal.text += cp;
      } else {
        AppendUtf8Encoded(cp, bytes);
      }
    };
    ++i_;
    // A literal with no closing quote ends at the line end and is still recorded.
    while (i_ < s_.size() && s_[i_] != '"' && s_[i_] != '\n') {
      const char c = s_[i_++];
      if (c != '\\') {
        bytes += c;
        continue;
      }
      if (i_ >= s_.size()) break;
      const char e = s_[i_++];
      switch (e) {
        case 'n': bytes += '\n'; break;
        case 't': bytes += '\t'; break;
        case 'r': bytes += '\r'; break;
        case 'a': bytes += '\a'; break;
        case 'b': bytes += '\b'; break;
        case 'f': bytes += '\f'; break;
        case 'v': bytes += '\v'; break;
        case '\n': break;  // Line continuation.
        case 'x': {
          // Hex escapes have no digit limit: \x41b reads as 0x41B, of which a narrow literal keeps
          // 0x1B.
          char32_t value = 0;
          while (i_ < s_.size() && HexValue(s_[i_]) >= 0) value = value * 16 + HexValue(s_[i_++]);
          unit(value);
          break;
        }
        case 'u':
        case 'U': {
          char32_t value = 0;
          const int digits = e == 'u' ? 4 : 8;
          for (int d = 0; d < digits && i_ < s_.size() && HexValue(s_[i_]) >= 0; ++d) {
            value = value * 16 + HexValue(s_[i_++]);
          }
          codePoint(value);
          break;
        }
        default:
          if (e >= '0' && e <= '7') {
            char32_t value = e - '0';
            // Counts from 1 because e is already the first of at most three digits.
            for (int d = 1; d < 3 && i_ < s_.size() && s_[i_] >= '0' && s_[i_] <= '7'; ++d) {
              value = value * 8 + (s_[i_++] - '0');
            }
            unit(value);
          } else {
            bytes += e;  // \\ \" \' \? and anything unknown stand for themselves.
          }
      }
    }
    if (i_ < s_.size() && s_[i_] == '"') ++i_;
    flush();
    found_.push_back(std::move(literal));
  }

  // `i_` is on the quote after R: R"delimiter( ... )delimiter".
  void Raw(std::size_t start) {
    StringLiteral literal;
    literal.line = LineAt(start);
    const std::size_t open = s_.find('(', i_ + 1);
    // Without an opening parenthesis nothing is recorded and the rest of the source is skipped.
    if (open == std::string_view::npos) {
      i_ = s_.size();
      return;
    }
    // For R"tag( this is )tag", so a bare )" inside the text does not end it.
    const std::string closing =
        ")" + std::string(s_.substr(i_ + 1, open - i_ - 1)) + "\"";
    const std::size_t close = s_.find(closing, open + 1);
    const std::size_t end = close == std::string_view::npos ? s_.size() : close;
    AppendUtf8(s_.substr(open + 1, end - open - 1), literal.text);
    i_ = close == std::string_view::npos ? s_.size() : close + closing.size();
    found_.push_back(std::move(literal));
  }

  // Counts only the newlines since the last call, so positions must never go backwards. Run meets
  // literals in source order, which keeps to that.
  int LineAt(std::size_t position) {
    line_ += static_cast<int>(std::count(s_.begin() + lineCountedTo_, s_.begin() + position, '\n'));
    lineCountedTo_ = position;
    return line_;
  }

  std::string_view s_;
  std::size_t i_ = 0;
  int line_ = 1;
  std::size_t lineCountedTo_ = 0;
  std::vector<StringLiteral> found_;
};

}  // namespace

void AppendUtf8(std::string_view bytes, std::u32string& out) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    int length = 0;
    char32_t cp = 0;
    // The smallest value that needs this length. C0 AF decodes to 0x2F, below 0x80, and is dropped
    // as overlong.
    char32_t minimum = 0;
    if (lead < 0x80) {
      out += lead;
      ++i;
      continue;
    } else if ((lead & 0xE0) == 0xC0) {
      length = 2, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4, cp = lead & 0x07, minimum = 0x10000;
    } else {
      ++i;
      continue;
    }
    int taken = 1;
    while (taken < length && i + taken < bytes.size() &&
           (static_cast<unsigned char>(bytes[i + taken]) & 0xC0) == 0x80) {
      cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + taken]) & 0x3F);
      ++taken;
    }
    if (taken == length && cp >= minimum && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF)) {
      out += cp;
    }
    // Skips only the bytes that fitted, so the one that broke a sequence is read again as a lead:
    // E4 BD 41 drops two bytes and keeps A.
    i += taken;
  }
}

std::vector<StringLiteral> ScanStringLiterals(std::string_view source) {
  return Scanner(source).Run();
}

}  // namespace omnibus
