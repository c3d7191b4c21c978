/*
 * Turns the text of a test script into a list of AutoTestCommand records, and gives verbs and
 * values their script spelling back. Each line is trimmed and split at its first blank into a verb
 * and the rest, and ParseLine then applies that verb's own grammar to the rest. A bad line throws
 * through Fail, so a caller gets the whole list or an exception, not a partly read script.
 * ReadAutoTestScript wraps the stream parser and puts the path in front of such a message.
 */
#include "app/autotest/AutoTestScript.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <istream>
#include <utility>

namespace omnibus {
namespace {

// Being noreturn lets Flag and Key end on a call to it without a return value.
[[noreturn]] void Fail(int line, const std::string& what) {
  throw AutoTestScriptError("line " + std::to_string(line) + ": " + what);
}

std::string Trim(const std::string& text) {
  // The carriage return is in the set because std::getline removes only the line feed, so a script
  // with CRLF line ends would otherwise keep one at the end of each last word.
  const auto first = text.find_first_not_of(" \t\r");
  // A text of blanks alone must leave here: substr throws std::out_of_range when its start is
  // npos.
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

double Number(const std::string& word, int line, const char* what) {
  double value = 0;
  const char* first = word.data();
  const char* end = word.data() + word.size();
  // std::from_chars takes a leading minus but not a plus, so "+3600" is read from its second
  // character.
  if (first != end && *first == '+') ++first;
  const auto [ptr, ec] = std::from_chars(first, end, value);
  // The whole word must be used up, so "12px" fails on ptr. The isfinite test is needed as well,
  // since from_chars reads "inf" and "nan" without an error.
  if (first == end || ec != std::errc() || ptr != end || !std::isfinite(value)) {
    Fail(line, std::string("expected ") + what + ", found \"" + word + "\"");
  }
  return value;
}

/// The word after the verb and what follows it.
std::pair<std::string, std::string> SplitFirst(const std::string& rest) {
  const auto space = rest.find_first_of(" \t");
  if (space == std::string::npos) return {rest, {}};
  // Trimming drops the run of blanks between the parts: "10   20" gives "10" and "20". The first
  // part is empty only for an empty rest, because callers pass text that is already trimmed.
  return {rest.substr(0, space), Trim(rest.substr(space))};
}

/// What comes before the last word, and the last word.
std::pair<std::string, std::string> SplitLast(const std::string& rest) {
  // Splitting from the end lets a name hold blanks: "Volume Bar 0.5" gives "Volume Bar" and "0.5".
  // A single word comes back as the last word with an empty name, which the callers report as
  // missing.
  const auto space = rest.find_last_of(" \t");
  if (space == std::string::npos) return {{}, rest};
  return {Trim(rest.substr(0, space)), rest.substr(space + 1)};
}

bool Flag(const std::string& word, int line, const std::string& verb) {
  if (word == "true") return true;
  if (word == "false") return false;
  Fail(line, verb + " needs true or false, found \"" + word + "\"");
}

/// "\n" in an expected text stands for a line break, "\\" for a backslash.
std::string Unescape(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A backslash before another character, or at the very end, is kept as it is.
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[i + 1] == 'n' ? '\n' : '\\';
      // Steps over the second character of the pair, so two backslashes followed by n give one
      // backslash and an n, not a line break.
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool SameLetters(const std::string& a, const char* b) {
  const std::string other(b);
  // The sizes are compared first because this form of std::equal reads as many characters from the
  // second text as the first one has. The casts keep std::tolower defined for characters with
  // negative values.
  return a.size() == other.size() && std::equal(a.begin(), a.end(), other.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

ScriptKey Key(const std::string& name, int line) {
  // The window system's spellings are taken too ("AC Back"), in any case, as it takes them.
  static constexpr std::array<std::pair<const char*, ScriptKey>, 5> kKeys{{
      {"Escape", ScriptKey::Escape}, {"Back", ScriptKey::Back}, {"AC Back", ScriptKey::Back},
      {"U", ScriptKey::U}, {"F11", ScriptKey::F11}}};
  for (const auto& [spelling, key] : kKeys) {
    if (SameLetters(name, spelling)) return key;
  }
  Fail(line, "key " + name + ": no key of that name (Escape, Back, U, F11)");
}

/// The name of a command that needs one: the rest of the line.
std::string Name(const std::string& rest, int line, const std::string& verb) {
  if (rest.empty()) Fail(line, verb + " needs an object name");
  return rest;
}

// Without an equals sign the line reads a preference, with one it writes. "volume:float=0.5"
// becomes key "volume", type Float and text "0.5".
void ParsePref(const std::string& rest, int line, AutoTestCommand& command) {
  const auto equals = rest.find('=');
  if (equals == std::string::npos) {
    if (rest.empty() || rest.find_first_of(" \t") != std::string::npos) Fail(line, "pref needs a KEY or KEY=VALUE");
    command.verb = AutoTestVerb::Pref;
    command.name = rest;
    return;
  }
  std::string key = rest.substr(0, equals);
  command.verb = AutoTestVerb::SetPref;
  // Only the first equals sign separates, so the value may contain more of them. Blanks right
  // after it stay part of the value.
  command.text = Unescape(rest.substr(equals + 1));
  static constexpr std::array<std::pair<const char*, PrefType>, 3> kTypes{
      {{":int", PrefType::Int}, {":float", PrefType::Float}, {":string", PrefType::String}}};
  for (const auto& [suffix, type] : kTypes) {
    // At most one suffix is taken off. An ending that is not in the table stays in the key, and
    // the type remains AsStored.
    if (key.ends_with(suffix)) {
      key.resize(key.size() - std::char_traits<char>::length(suffix));
      command.prefType = type;
      break;
    }
  }
  // Checked after the suffix is gone, so that ":int=3" is caught as having no key. A blank before
  // the equals sign is refused too.
  if (key.empty() || key.find_first_of(" \t") != std::string::npos) Fail(line, "pref needs KEY=VALUE with a key");
  command.name = key;
}

// Fields the verb does not use keep their defaults. Verbs are compared exactly, so "Click" with a
// capital ends in the unknown command message.
AutoTestCommand ParseLine(const std::string& verb, const std::string& rest, int line) {
  AutoTestCommand command;
  command.line = line;
  if (verb == "click" || verb == "text" || verb == "shown" || verb == "interactable") {
    command.verb = verb == "click" ? AutoTestVerb::Click
                   : verb == "text" ? AutoTestVerb::Text
                   : verb == "shown" ? AutoTestVerb::Shown
                                     : AutoTestVerb::Interactable;
    command.name = Name(rest, line, verb);
  } else if (verb == "slide") {
    const auto [name, fraction] = SplitLast(rest);
    if (name.empty()) Fail(line, "slide needs a slider's name and a fraction of its width");
    command.verb = AutoTestVerb::Slide;
    command.name = name;
    command.x = static_cast<float>(Number(fraction, line, "a fraction of the width"));
    if (command.x < 0 || command.x > 1) Fail(line, "slide needs a fraction from 0 to 1");
  } else if (verb == "tap" || verb == "resize") {
    const bool tap = verb == "tap";
    const auto [x, y] = SplitFirst(rest);
    // SplitFirst leaves everything after the first word in y, so a third word shows up as a blank
    // inside it: "10 20 30" gives y as "20 30".
    if (x.empty() || y.empty() || y.find_first_of(" \t") != std::string::npos) {
      Fail(line, tap ? "tap needs X and Y in window pixels" : "resize needs W and H in window pixels");
    }
    command.verb = tap ? AutoTestVerb::Tap : AutoTestVerb::Resize;
    command.x = static_cast<float>(Number(x, line, tap ? "X in pixels" : "W in pixels"));
    command.y = static_cast<float>(Number(y, line, tap ? "Y in pixels" : "H in pixels"));
    // Only resize has a lower bound; a tap may name a point outside the window, even a negative
    // one.
    if (!tap && (command.x < 1 || command.y < 1)) Fail(line, "resize needs W and H of at least 1");
  } else if (verb == "key") {
    if (rest.empty()) Fail(line, "key needs a key name");
    command.verb = AutoTestVerb::Key;
    command.key = Key(rest, line);
    command.name = rest;
  } else if (verb == "focus") {
    command.verb = AutoTestVerb::Focus;
    command.flag = Flag(rest, line, "focus");
  } else if (verb == "clock") {
    // The sign is compulsory, so "clock 60" is refused while "clock +60" and "clock -60" pass.
    // Number skips the plus.
    if (rest.empty() || (rest.front() != '+' && rest.front() != '-')) {
      Fail(line, "clock needs +SECONDS (or -SECONDS), found \"" + rest + "\"");
    }
    command.verb = AutoTestVerb::Clock;
    command.seconds = Number(rest, line, "+SECONDS of wall time");
  } else if (verb == "wait") {
    command.verb = AutoTestVerb::Wait;
    command.seconds = Number(rest, line, "seconds of game time");
    if (command.seconds < 0) Fail(line, "wait needs seconds >= 0");
  } else if (verb == "state") {
    // Refusing the equals sign makes "state A=1" an error instead of a read of a path called
    // "A=1".
    if (rest.empty() || rest.find_first_of(" \t=") != std::string::npos) Fail(line, "state needs a PATH");
    command.verb = AutoTestVerb::State;
    command.name = rest;
  } else if (verb == "set") {
    const auto equals = rest.find('=');
    if (equals == std::string::npos || equals == 0) Fail(line, "set needs PATH=VALUE");
    command.verb = AutoTestVerb::Set;
    // The path is trimmed but the value is not: "set A = 1" names "A" and holds the text " 1".
    command.name = Trim(rest.substr(0, equals));
    command.text = Unescape(rest.substr(equals + 1));
  } else if (verb == "pref") {
    ParsePref(rest, line, command);
  } else if (verb == "expect") {
    // Splits at the first blank since the text may hold blanks, which means the name here cannot.
    // A name alone is valid and expects an empty text.
    const auto [name, text] = SplitFirst(rest);
    if (name.empty()) Fail(line, "expect needs an object name and a text");
    command.verb = AutoTestVerb::Expect;
    command.name = name;
    command.text = Unescape(text);
  } else if (verb == "expect-shown") {
    // Here the flag is the last word, so the name may hold blanks, unlike the one of expect.
    const auto [name, shown] = SplitLast(rest);
    if (name.empty()) Fail(line, "expect-shown needs an object name and true or false");
    command.verb = AutoTestVerb::ExpectShown;
    command.name = name;
    command.flag = Flag(shown, line, "expect-shown");
  } else if (verb == "ad") {
    command.verb = AutoTestVerb::Ad;
    if (rest == "watch") {
      command.ending = VideoEnding::Watch;
    } else if (rest == "close") {
      command.ending = VideoEnding::Close;
    } else if (rest == "fail") {
      command.ending = VideoEnding::Fail;
    } else {
      Fail(line, "ad needs watch, close or fail, found \"" + rest + "\"");
    }
    command.name = rest;
  } else if (verb == "screenshot") {
    if (rest.empty()) Fail(line, "screenshot needs a path");
    command.verb = AutoTestVerb::Screenshot;
    command.name = rest;
  } else if (verb == "clipboard") {
    const auto [word, text] = SplitFirst(rest);
    if (word.empty()) {
      command.verb = AutoTestVerb::Clipboard;
    } else if (word == "set") {
      command.verb = AutoTestVerb::SetClipboard;
      command.text = Unescape(text);
    } else {
      Fail(line, "clipboard takes nothing, or set TEXT; found \"" + rest + "\"");
    }
  } else if (verb == "restart" || verb == "quit" || verb == "scene") {
    // Extra words are an error, so "quit now" does not pass as a plain quit.
    if (!rest.empty()) Fail(line, verb + " takes nothing after it");
    command.verb = verb == "quit" ? AutoTestVerb::Quit : verb == "scene" ? AutoTestVerb::Scene : AutoTestVerb::Restart;
  } else {
    Fail(line, "unknown command \"" + verb +
                   "\" (click, slide, tap, key, focus, clock, restart, wait, resize, ad, screenshot, quit, state, scene, text, "
                   "shown, interactable, pref, set, expect, expect-shown, clipboard)");
  }
  return command;
}

}  // namespace

std::vector<AutoTestCommand> ParseAutoTestScript(std::istream& script) {
  std::vector<AutoTestCommand> commands;
  std::string raw;
  int lineNumber = 0;
  while (std::getline(script, raw)) {
    // Counted before blank lines and comments are skipped, so the number in a message is the
    // line's place in the script.
    ++lineNumber;
    const std::string line = Trim(raw);
    // Only a '#' that comes first after trimming starts a comment; later in the line it belongs to
    // the argument.
    if (line.empty() || line.front() == '#') continue;
    const auto [verb, rest] = SplitFirst(line);
    commands.push_back(ParseLine(verb, rest, lineNumber));
  }
  return commands;
}

std::vector<AutoTestCommand> ReadAutoTestScript(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw AutoTestScriptError("cannot read the test script " + path);
  try {
    return ParseAutoTestScript(file);
  } catch (const AutoTestScriptError& error) {
    throw AutoTestScriptError(path + ": " + error.what());
  }
}

// These spellings have to stay the same as the ones ParseLine compares with; a new verb needs an
// entry in both.
const char* VerbName(AutoTestVerb verb) {
  switch (verb) {
    case AutoTestVerb::Click: return "click";
    case AutoTestVerb::Slide: return "slide";
    case AutoTestVerb::Tap: return "tap";
    case AutoTestVerb::Key: return "key";
    case AutoTestVerb::Focus: return "focus";
    case AutoTestVerb::Clock: return "clock";
    case AutoTestVerb::Restart: return "restart";
    case AutoTestVerb::Wait: return "wait";
    case AutoTestVerb::Resize: return "resize";
    case AutoTestVerb::Ad: return "ad";
    case AutoTestVerb::Screenshot: return "screenshot";
    case AutoTestVerb::Quit: return "quit";
    case AutoTestVerb::State: return "state";
    case AutoTestVerb::Scene: return "scene";
    case AutoTestVerb::Text: return "text";
    case AutoTestVerb::Shown: return "shown";
    case AutoTestVerb::Interactable: return "interactable";
    case AutoTestVerb::Pref:
    case AutoTestVerb::SetPref: return "pref";
    case AutoTestVerb::Set: return "set";
    case AutoTestVerb::Expect: return "expect";
    case AutoTestVerb::ExpectShown: return "expect-shown";
    case AutoTestVerb::Clipboard:
    case AutoTestVerb::SetClipboard: return "clipboard";
  }
  // Reached only by a value that is none of the enumerators.
  return "?";
}

// The inverse of Unescape, so an escaped text pasted into a script as a value reads back
// unchanged.
std::string EscapeLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\\') {
      // Doubling the backslash keeps a backslash followed by n in the text distinct from a real
      // line break.
      out += "\\\\";
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace omnibus
