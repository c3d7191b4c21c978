#pragma once
// Writes a game-state tree as JSON: every field by its own name and every derived value beside
// the fields of its record. Numbers read back to the same double: the shortest round-trip form,
// a float as its exact value widened to double. Values that are not finite are written as
// Infinity, -Infinity and NaN (the tokens Python's reader accepts), since a derived price can
// overflow at extreme levels. Control characters in text (a save file's keys) are escaped, so the
// output is safe to show on a terminal.

#include "platform/clock/DateTime.h"

#include <array>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace omnibus {

class StateTreeJson {
 public:
  explicit StateTreeJson(std::string& out) : out_(out) {}

  void BeginObject() { Open('{'); }
  void EndObject() { Close('}'); }

  template <class T>
  void Field(const char* name, T& value) {
    Key(name);
    Value(value);
  }
  template <class T, std::size_t N>
  void Field(const char* name, std::array<T, N>& values) {
    Key(name);
    Open('[');
    for (T& value : values) {
      Item();
      Value(value);
    }
    Close(']');
  }
  template <class R>
  void Record(const char* name, R& record) {
    Key(name);
    Open('{');
    DescribeFields(*this, record);
    Close('}');
  }
  template <class R>
  void List(const char* name, std::vector<R>& records) {
    Key(name);
    Open('[');
    for (R& record : records) {
      Item();
      Open('{');
      DescribeFields(*this, record);
      Close('}');
    }
    Close(']');
  }
  template <class T>
  void Derived(const char* name, T value) {
    Field(name, value);
  }

  void Value(double value);
  void Value(float value) { Value(static_cast<double>(value)); }
  void Value(int value);
  void Value(long long value);
  void Value(bool value) { out_ += value ? "true" : "false"; }
  void Value(const std::string& value) { String(value); }
  void Value(const DateTime& value) { String(value.ToIso()); }

 private:
  void Key(std::string_view name);
  void Item();
  void Open(char bracket);
  void Close(char bracket);
  void Indent();
  void String(std::string_view text);

  std::string& out_;
  int depth_ = 0;
  bool first_ = true;
};

}  // namespace omnibus
