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
  if (!first_) Indent();
  out_ += bracket;
  first_ = false;
  if (depth_ == 0) out_ += '\n';
}

void StateTreeJson::Indent() {
  out_ += '\n';
  out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
}

void StateTreeJson::String(std::string_view text) {
  out_ += '"';
  for (const char c : text) {
    switch (c) {
      case '"': out_ += "\\\""; break;
      case '\\': out_ += "\\\\"; break;
      case '\n': out_ += "\\n"; break;
      case '\r': out_ += "\\r"; break;
      case '\t': out_ += "\\t"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escape[8];
          std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
          out_ += escape;
        } else {
          out_ += c;  // UTF-8 passes through unchanged
        }
    }
  }
  out_ += '"';
}

}  // namespace omnibus
