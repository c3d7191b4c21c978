#pragma once
// Writes a game-state tree as a table a designer reads: one line per field or derived value,
// its full path, its value, and "derived" beside the computed ones.

#include "platform/clock/DateTime.h"

#include <array>
#include <string>
#include <vector>

namespace omnibus {

class StateTreeTable {
 public:
  template <class T>
  void Field(const char* name, T& value) {
    Row(Here(name), Text(value), false);
  }
  template <class T, std::size_t N>
  void Field(const char* name, std::array<T, N>& values) {
    for (std::size_t i = 0; i < N; ++i) Row(Here(name) + "[" + std::to_string(i) + "]", Text(values[i]), false);
  }
  template <class R>
  void Record(const char* name, R& record) {
    Descend(Here(name), record);
  }
  template <class R>
  void List(const char* name, std::vector<R>& records) {
    for (std::size_t i = 0; i < records.size(); ++i) Descend(Here(name) + "[" + std::to_string(i) + "]", records[i]);
  }
  template <class T>
  void Derived(const char* name, T value) {
    Row(Here(name), Text(value), true);
  }

  /// The rows gathered so far, as aligned text.
  std::string Render() const;

 private:
  struct Line {
    std::string path;
    std::string value;
    bool derived;
  };

  static std::string Text(double value);
  static std::string Text(float value);  ///< Shortest form of the float itself: 2.2, not 2.200000047683716.
  static std::string Text(int value) { return std::to_string(value); }
  static std::string Text(bool value) { return value ? "true" : "false"; }
  static std::string Text(const std::string& value) { return "\"" + value + "\""; }
  static std::string Text(const DateTime& value) { return value.ToIso(); }

  std::string Here(const char* name) const { return prefix_.empty() ? name : prefix_ + "." + name; }
  void Row(std::string path, std::string value, bool derived) {
    lines_.push_back({std::move(path), std::move(value), derived});
  }
  template <class R>
  void Descend(std::string path, R& record) {
    std::string saved = std::move(prefix_);
    prefix_ = std::move(path);
    DescribeFields(*this, record);
    prefix_ = std::move(saved);
  }

  std::vector<Line> lines_;
  std::string prefix_;
};

}  // namespace omnibus
