/*
 * Reads and writes single fields of the game state by a text path. FindTreePath lets
 * DescribeFields walk the tree with a PathFinder, which rebuilds each path and hands the matching
 * field to a callback; the callback picks a Text or Parse overload by the field's type. Errors
 * travel as TreePathError, and ApplySetting turns them into UsageError for the command line. A new
 * field type needs an overload of both Text and Parse.
 */
#include "app/StateTreePath.h"

#include "app/Command.h"
#include "state/model/ModelFields.h"
#include "state/money/NumberText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace omnibus {
namespace {

std::string Quoted(std::string_view text) {
  std::string quoted;
  quoted.reserve(text.size() + 2);
  quoted.append(1, '"').append(text).append(1, '"');
  return quoted;
}

double ParseFiniteNumber(std::string_view text) {
  double value = 0;
  if (!ParseNumber(text, value)) throw TreePathError(Quoted(text) + " is not a finite number");
  return value;
}

// Each Parse overload assigns to the field only after the text has passed its checks, so a refused
// value leaves the old one in place.
void Parse(std::string_view text, double& field) { field = ParseFiniteNumber(text); }

void Parse(std::string_view text, float& field) {
  const double value = ParseFiniteNumber(text);
  // The range is tested before the cast, because converting a double beyond float's range is
  // undefined: 1e39 is refused here.
  if (std::fabs(value) > double(std::numeric_limits<float>::max())) {
    throw TreePathError(Quoted(text) + " is beyond the range of a float field");
  }
  field = static_cast<float>(value);
}

void Parse(std::string_view text, int& field) {
  int value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  // from_chars does not accept a leading plus, so it is skipped by hand; a lone "+" then leaves
  // nothing to read and is refused below.
  if (first != last && *first == '+') ++first;
  const auto result = std::from_chars(first, last, value);
  // from_chars stops quietly at the first character that is not a digit, so "12x" is caught only
  // by comparing the end pointer.
  if (first == last || result.ec != std::errc() || result.ptr != last) {
    throw TreePathError(Quoted(text) + " is not a whole number from -2147483648 to 2147483647");
  }
  field = value;
}

void Parse(std::string_view text, bool& field) {
  if (text == "true" || text == "1") {
    field = true;
  } else if (text == "false" || text == "0") {
    field = false;
  } else {
    throw TreePathError(Quoted(text) + " is not true, false, 1 or 0");
  }
}

void Parse(std::string_view text, std::string& field) { field = std::string(text); }

void Parse(std::string_view text, DateTime& field) {
  // The text has no part for the kind, so the parser is given the kind the field already has.
  const auto parsed = DateTime::ParseIso(text, field.Kind);
  if (!parsed) throw TreePathError(Quoted(text) + " is not a date-time YYYY-MM-DDTHH:MM:SS.fffffff");
  field = *parsed;
}

// Walks the tree with the path of each field spelled out, and hands the one that matches to
// `found` (a field, by reference) or `derived` (a derived value, computed now).
template <class OnField, class OnDerived>
class PathFinder {
 public:
  PathFinder(std::string_view target, OnField found, OnDerived derived)
      : target_(target), found_(found), derived_(derived) {}

  bool found() const { return matched_; }

  template <class T>
  void Field(const char* name, T& value) {
    // The comparison is on the whole text, so an index must be written as to_string writes it:
    // "[2]" matches and "[02]" does not.
    if (Here(name) == target_) Match(value);
  }
  template <class T, std::size_t N>
  void Field(const char* name, std::array<T, N>& values) {
    const std::string path = Here(name);
    for (std::size_t i = 0; i < N; ++i) {
      if (path + "[" + std::to_string(i) + "]" == target_) Match(values[i]);
    }
  }
  template <class R>
  void Record(const char* name, R& record) {
    Descend(Here(name), record);
  }
  template <class R>
  void List(const char* name, std::vector<R>& records) {
    const std::string path = Here(name);
    for (std::size_t i = 0; i < records.size(); ++i) Descend(path + "[" + std::to_string(i) + "]", records[i]);
  }
  template <class T>
  void Derived(const char* name, const T& value) {
    if (Here(name) != target_) return;
    derived_(value);
    matched_ = true;
  }

 private:
  std::string Here(const char* name) const { return prefix_.empty() ? name : prefix_ + "." + name; }

  template <class R>
  void Descend(std::string path, R& record) {
    // Only the records on the way to the target are opened, so derived values elsewhere are
    // never computed (they may need a tree that is not in place).
    if (target_.substr(0, path.size()) != path) return;
    // The parent's prefix is set aside and restored, so that the fields after this record get
    // their own path again. An exception skips the restore, which does no harm as the finder lives
    // only for one FindTreePath call.
    std::string saved = std::move(prefix_);
    prefix_ = std::move(path);
    DescribeFields(*this, record);
    prefix_ = std::move(saved);
  }

  template <class T>
  void Match(T& field) {
    found_(field);
    matched_ = true;
  }

  std::string_view target_;
  OnField found_;
  OnDerived derived_;
  std::string prefix_;
  bool matched_ = false;
};

template <class OnField, class OnDerived>
bool FindTreePath(NewGameDataModel& data, std::string_view path, OnField found, OnDerived derived) {
  PathFinder<OnField, OnDerived> finder(path, found, derived);
  DescribeFields(finder, data);
  return finder.found();
}

std::string Text(double value) { return RoundTripText(value); }
std::string Text(float value) { return RoundTripText(value); }
std::string Text(int value) { return std::to_string(value); }
std::string Text(bool value) { return value ? "true" : "false"; }
std::string Text(const std::string& value) { return value; }
std::string Text(const DateTime& value) { return value.ToIso(); }

}  // namespace

std::string RoundTripText(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value > 0 ? "inf" : "-inf";
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string RoundTripText(float value) {
  if (!std::isfinite(value)) return RoundTripText(static_cast<double>(value));
  // The float's own shortest form, unless reading it as a double and narrowing (how fields are
  // set) lands on a neighbour; then the float's exact value, which always comes back.
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  double read = 0;
  // For 2.2f the short text "2.2" read as a double narrows back to the same float, so it is
  // returned instead of the longer 2.200000047683716.
  if (ParseNumber(text, read) && static_cast<float>(read) == value) return text;
  return RoundTripText(static_cast<double>(value));
}

std::string GetTreeValue(NewGameDataModel& data, std::string_view path) {
  std::string text;
  // One callback serves fields and derived values alike, as both may be read.
  const auto read = [&text](const auto& value) { text = Text(value); };
  if (!FindTreePath(data, path, read, read)) throw TreePathError(Quoted(path) + " names no field of the game state");
  return text;
}

void SetTreeValue(NewGameDataModel& data, std::string_view path, std::string_view text) {
  const auto set = [text](auto& field) { Parse(text, field); };
  // Throwing here lets a derived value be told apart from a path that matches nothing, which only
  // leaves found false.
  const auto refuse = [path](const auto&) {
    throw TreePathError(Quoted(path) + " is a derived value, computed from the fields");
  };
  bool found = false;
  try {
    found = FindTreePath(data, path, set, refuse);
  } catch (const TreePathError& e) {
    // Parse knows the text but not the path, so the path is put in front here. The throw for an
    // unknown path stands outside the try block, since its message already names it.
    throw TreePathError(std::string(path) + ": " + e.what());
  }
  if (!found) throw TreePathError(Quoted(path) + " names no field of the game state");
}

void ApplySetting(NewGameDataModel& data, std::string_view setting) {
  // Only the first equals sign splits, so a value may contain more: "P=a=b" sets P to "a=b".
  const auto equals = setting.find('=');
  if (equals == std::string_view::npos) throw UsageError("--set " + std::string(setting) + ": expected PATH=VALUE");
  try {
    SetTreeValue(data, setting.substr(0, equals), setting.substr(equals + 1));
  } catch (const TreePathError& e) {
    throw UsageError(std::string("--set ") + e.what());
  }
}

}  // namespace omnibus
