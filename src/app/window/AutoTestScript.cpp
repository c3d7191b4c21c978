/*
 * Parses a script from a stream into commands, in script order. Each line is trimmed, split into a
 * verb and the rest, and checked for that verb's arguments; the first bad line throws, so a caller
 * gets the whole script or none of it. Object and key names are not looked up here.
 */
#include "app/window/AutoTestScript.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <sstream>

namespace omnibus {
namespace {

[[noreturn]] void Fail(int line, const std::string& what) {
  throw AutoTestScriptError("line " + std::to_string(line) + ": " + what);
}

// Drops carriage returns too, so scripts with Windows line endings parse alike; a blank line comes
// back empty.
std::string Trim(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

double Number(const std::string& word, int line, const char* what) {
  double value = 0;
  const char* end = word.data() + word.size();
  const auto [ptr, ec] = std::from_chars(word.data(), end, value);
  // The whole word must be a finite number: "12px" stops short of the end, an empty word fails to
  // parse, and from_chars by itself would accept "inf" and "nan".
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) {
    Fail(line, std::string("expected ") + what + ", found \"" + word + "\"");
  }
  return value;
}

/// The word after the verb and what follows it.
std::pair<std::string, std::string> SplitFirst(const std::string& rest) {
  const auto space = rest.find_first_of(" \t");
  if (space == std::string::npos) return {rest, {}};
  // Only the first gap splits: "Score  12 points" gives "Score" and "12 points". The text must
  // come in without leading blanks, or the first word would be empty.
  return {rest.substr(0, space), Trim(rest.substr(space))};
}

/// "\n" in an expected text stands for a line break, "\\" for a backslash.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[i + 1] == 'n' ? '\n' : '\\';
      // Skips the second character of the pair, so an escaped backslash followed by n stays a
      // backslash and an n instead of becoming a line break.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::vector<AutoTestCommand> ParseAutoTestScript(std::istream& script) {
  std::vector<AutoTestCommand> commands;
  std::string raw;
  int lineNumber = 0;
  while (std::getline(script, raw)) {
    // Skipped lines count too, so the number in a message matches the script as an editor shows
    // it.
    ++lineNumber;
    const std::string line = Trim(raw);
    if (line.empty() || line.front() == '#') continue;
    const auto [verb, rest] = SplitFirst(line);
    AutoTestCommand command;
    command.line = lineNumber;
    if (verb == "click") {
      if (rest.empty()) Fail(lineNumber, "click needs an object name");
      command.verb = AutoTestVerb::Click;
      command.name = rest;
    } else if (verb == "tap" || verb == "resize") {
      const bool tap = verb == "tap";
      const auto [x, y] = SplitFirst(rest);
      // A blank left in y means a third word, as in "tap 10 20 30".
      if (x.empty() || y.empty() || y.find_first_of(" \t") != std::string::npos) {
        Fail(lineNumber, tap ? "tap needs X and Y in window pixels" : "resize needs W and H in window pixels");
      }
      command.verb = tap ? AutoTestVerb::Tap : AutoTestVerb::Resize;
      command.x = static_cast<float>(Number(x, lineNumber, tap ? "X in pixels" : "W in pixels"));
      command.y = static_cast<float>(Number(y, lineNumber, tap ? "Y in pixels" : "H in pixels"));
      if (!tap && (command.x < 1 || command.y < 1)) Fail(lineNumber, "resize needs W and H of at least 1");
    } else if (verb == "key") {
      if (rest.empty()) Fail(lineNumber, "key needs a key name");
      command.verb = AutoTestVerb::Key;
      command.name = rest;
    } else if (verb == "wait") {
      command.verb = AutoTestVerb::Wait;
      command.seconds = Number(rest, lineNumber, "seconds of game time");
      if (command.seconds < 0) Fail(lineNumber, "wait needs seconds >= 0");
    } else if (verb == "expect") {
      const auto [name, text] = SplitFirst(rest);
      // Only the name is required: "expect Title" alone demands that the widget's text be empty.
      if (name.empty()) Fail(lineNumber, "expect needs an object name and a text");
      command.verb = AutoTestVerb::Expect;
      command.name = name;
      command.text = Unescape(text);
    } else if (verb == "screenshot") {
      if (rest.empty()) Fail(lineNumber, "screenshot needs a path");
      command.verb = AutoTestVerb::Screenshot;
      command.name = rest;
    } else if (verb == "quit") {
      if (!rest.empty()) Fail(lineNumber, "quit takes nothing after it");
      command.verb = AutoTestVerb::Quit;
    } else {
      Fail(lineNumber, "unknown command \"" + verb + "\" (click, tap, key, resize, wait, expect, screenshot, quit)");
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

}  // namespace omnibus
