/*
 * Appends JSON to the caller's string while DescribeFields walks the records. Two members carry
 * the layout between calls: depth_ sets the indentation and first_ tells Item whether a comma is
 * due. Open and Close must be paired, because the closing newline of the document is written when
 * the depth is back at zero.
 */
#include "app/StateTreeJson.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace omnibus {

void StateTreeJson::Value(double value) {
  if (std::isnan(value)) {
    out_ += "NaN";
  } else if (std::isinf(value)) {
    out_ += value > 0 ? "Infinity" : "-Infinity";
  } else {
    char buffer[32];
    // to_chars writes no terminating null, so result.ptr marks the end; the longest double, such
    // as -2.2250738585072014e-308, takes 24 characters.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out_.append(buffer, result.ptr);
  }
}

void StateTreeJson::Value(int value) { out_ += std::to_string(value); }

void StateTreeJson::Value(long long value) { out_ += std::to_string(value); }

void StateTreeJson::Key(std::string_view name) {
  Item();
  String(name);
  out_ += ": ";
}

void StateTreeJson::Item() {
  if (!first_) out_ += ',';
  first_ = false;
  Indent();
}

void StateTreeJson::Open(char bracket) {
  out_ += bracket;
  ++depth_;
  first_ = true;
}

void StateTreeJson::Close(char bracket) {
  --depth_;
  // first_ is still true when nothing was written inside, so an empty list stays "[]" on one line.
  if (!first_) Indent();
  out_ += bracket;
  // The container just closed is itself an item of its parent, so the next one needs a comma.
  first_ = false;
  if (depth_ == 0) out_ += '\n';
}

void StateTreeJson::Indent() {
  out_ += '\n';
  out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
}

void StateTreeJson::String(std::string_view text) {
  const auto escape = [this](unsigned code) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "\\u%04x", code);
    out_ += digits;
  };
  out_ += '"';
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        // Control characters, DEL and the C1 controls (U+0080 to U+009F, 0xC2 0x80-0x9F in UTF-8)
        // are escaped: a terminal showing the output would act on them.
        if (c < 0x20 || c == 0x7F) {
          escape(c);
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
          escape(next);
          ++i;
        } else {
          out_ += static_cast<char>(c);  // other UTF-8 passes through unchanged
        }
    }
  }
  out_ += '"';
}

}  // namespace omnibus
