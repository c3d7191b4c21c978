/*
 * Turns the JSON settings file into a GameConfig by starting from the built-in values and
 * overwriting only what passes its check. Reader walks the known sections and warns about each
 * entry it refuses, so one bad entry never costs the others. A file that cannot be used as a whole
 * leaves the defaults untouched. The configuration in force is a separate process-wide object:
 * reading a file does not change it until the result is handed to Use.
 */
#include "platform/config/GameConfig.h"

#include "platform/log/Log.h"
#include "platform/storage/AtomicFile.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <exception>
#include <system_error>
#include <utility>

namespace omnibus {
namespace {

// Keeps the file's order, so warnings come in the order a reader of the file meets them.
using Json = nlohmann::ordered_json;

// The warning in ReadButtons spells this limit out as text, so the two must change together.
constexpr std::size_t kMaxEventName = 40;
/// A key or value of the file is shown at most this long: enough to recognise it, never a flood.
constexpr std::size_t kMaxQuoted = 24;

// Compares plain ASCII ranges, so the result does not depend on the locale, and every byte of an
// accented letter is refused.
bool IsEventName(std::string_view text) {
  if (text.empty() || text.size() > kMaxEventName) return false;
  for (const char c : text) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (!letter && !(c >= '0' && c <= '9') && c != '_') return false;
  }
  return true;
}

/// `text` as a JSON string in ASCII (safe on a terminal), cut short when long.
std::string Quoted(std::string_view text) {
  const bool cut = text.size() > kMaxQuoted;
  // The cut counts bytes and may split a UTF-8 character; the replace handler turns the broken
  // piece into a substitute character where dump would otherwise throw.
  std::string shown = Json(std::string(text.substr(0, kMaxQuoted))).dump(-1, ' ', true, Json::error_handler_t::replace);
  // Goes in before the closing quote, so a 30-byte text shows its first 24 bytes and then ...
  // inside the quotes.
  if (cut) shown.insert(shown.size() - 1, "...");
  return shown;
}

/// What the file holds where a setting was expected, in a few words.
std::string Found(const Json& value) {
  switch (value.type()) {
    case Json::value_t::string: return Quoted(value.get_ref<const std::string&>());
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::object: return "an object";
    case Json::value_t::array: return "an array";
    case Json::value_t::null: return "null";
    // Signed, unsigned and floating-point numbers are separate types in the library and all end up
    // here.
    default: return "a number";
  }
}

class Reader {
 public:
  explicit Reader(std::filesystem::path file) : file_(std::move(file)) {}

  GameConfig Read() {
    GameConfig config;
    std::error_code error;
    // Does not follow links, so a link whose target is gone is not taken for a missing file and
    // goes on to ReadWholeFile. The error_code form keeps the check from throwing.
    if (std::filesystem::symlink_status(file_, error).type() == std::filesystem::file_type::not_found) return config;
    Json root;
    try {
      // The reason names the file, and what it is when it is no file (a folder, a FIFO, too large).
      const std::string text = ReadWholeFile(file_, GameConfig::kMaxFileBytes);
      root = Json::parse(text);
    } catch (const Json::parse_error& bad) {
      // Its own message would quote the file around the fault; the place is enough.
      WarnWhole("it is not valid JSON (at byte " + std::to_string(bad.byte) + ")");
      return config;
    } catch (const std::exception& unreadable) {
      // Everything but a syntax error arrives here. The parse_error handler has to stand first,
      // because that type also derives from std::exception.
      Log::Warning(std::string(unreadable.what()) + "; the built-in settings are used");
      return config;
    }
    if (!root.is_object()) {
      WarnWhole("expected a JSON object, found " + Found(root));
      return config;
    }
    // Other sections belong to other parts of the game, or to a newer one.
    if (const auto analytics = root.find("analytics"); analytics != root.end()) ReadAnalytics(*analytics, config.analytics);
    // Looked up on its own, so a refused analytics section does not keep the adverts from being
    // read.
    if (const auto ads = root.find("ads"); ads != root.end()) ReadAds(*ads, config.ads);
    return config;
  }

 private:
  void WarnWhole(const std::string& what) const {
    Log::Warning(file_.string() + ": " + what + "; the built-in settings are used");
  }
  void Warn(const std::string& key, const std::string& what) const {
    Log::Warning(file_.string() + ": " + key + ": " + what + "; the built-in value is kept");
  }
  // The key comes from the file, so it is quoted and cut like a value; the section name is put in
  // as given.
  void Unknown(const std::string& section, const std::string& key) const {
    Log::Warning(file_.string() + ": " + section + "." + Quoted(key) + ": not a setting of this game; skipped");
  }

  // Each entry is dispatched by its key, and the dotted name passed along is what the warnings
  // show.
  void ReadAnalytics(const Json& section, AnalyticsConfig& analytics) const {
    if (!section.is_object()) return Warn("analytics", "expected an object, found " + Found(section));
    for (const auto& [key, value] : section.items()) {
      if (key == "adSourceTokens") ReadTokens(value, "analytics.adSourceTokens", analytics.adSourceTokens);
      else if (key == "sessionTokens") ReadTokens(value, "analytics.sessionTokens", analytics.sessionTokens);
      else if (key == "levelTokens") ReadTokens(value, "analytics.levelTokens", analytics.levelTokens);
      else if (key == "buttons") ReadButtons(value, analytics.buttons);
      else Unknown("analytics", key);
    }
  }

  void ReadAds(const Json& section, AdsConfig& ads) const {
    if (!section.is_object()) return Warn("ads", "expected an object, found " + Found(section));
    for (const auto& [key, value] : section.items()) {
      if (!AdsConfig::IsSetting(key)) {
        Unknown("ads", key);
        continue;
      }
      // Checked before get, which would throw on a string or an object. Booleans are not numbers
      // in the library, so true is refused too.
      if (!value.is_number()) {
        Warn("ads." + key, "expected a number, found " + Found(value));
        continue;
      }
      // The key is already known to be valid, so a reason returned here concerns the value's
      // range.
      if (const std::string why = ads.Set(key, value.get<double>()); !why.empty()) Warn("ads." + key, why);
    }
  }

  void ReadTokens(const Json& section, const std::string& name, AnalyticsConfig::Tokens& tokens) const {
    if (!section.is_object()) return Warn(name, "expected an object of tokens, found " + Found(section));
    for (const auto& [key, value] : section.items()) {
      // Looks the key up instead of indexing with it, because operator[] would add an unknown key
      // to the map.
      const auto slot = tokens.find(key);
      if (slot == tokens.end()) {
        Unknown(name, key);
        continue;
      }
      ReadToken(value, name + "." + key, slot->second);
    }
  }

  // The slot is written only once the whole token has passed, so a refused one leaves the earlier
  // value standing.
  void ReadToken(const Json& value, const std::string& name, std::string& token) const {
    if (value.is_string() && IsAttributionToken(value.get_ref<const std::string&>())) {
      token = value.get<std::string>();
      return;
    }
    Warn(name, "expected a token of six lower-case letters or digits, found " + Found(value));
  }

  // Fields are taken one by one: a button with a good eventToken and a bad logEventName gets the
  // new token and keeps its old event name.
  void ReadButtons(const Json& section, std::map<std::string, TrackedButton, std::less<>>& buttons) const {
    const std::string name = "analytics.buttons";
    if (!section.is_object()) return Warn(name, "expected an object of buttons, found " + Found(section));
    for (const auto& [key, value] : section.items()) {
      const auto slot = buttons.find(key);
      if (slot == buttons.end()) {
        Unknown(name, key);
        continue;
      }
      const std::string button = name + "." + key;
      if (!value.is_object()) {
        Warn(button, "expected an object, found " + Found(value));
        continue;
      }
      for (const auto& [field, setting] : value.items()) {
        const std::string where = button + "." + field;
        if (field == "eventToken") {
          ReadToken(setting, where, slot->second.eventToken);
        } else if (field == "sendLogEvent") {
          // Only a JSON boolean counts; 0, 1 or "true" draw a warning.
          if (setting.is_boolean()) slot->second.sendLogEvent = setting.get<bool>();
          else Warn(where, "expected true or false, found " + Found(setting));
        } else if (field == "logEventName") {
          if (setting.is_string() && IsEventName(setting.get_ref<const std::string&>())) {
            slot->second.logEventName = setting.get<std::string>();
          } else {
            Warn(where, "expected a name of 1 to 40 letters, digits or '_', found " + Found(setting));
          }
        } else {
          Unknown(button, field);
        }
      }
    }
  }

  std::filesystem::path file_;
};

// Holds the built-in values from the first call until Use replaces them.
GameConfig& InForce() {
  static GameConfig config;
  return config;
}

}  // namespace

// Keys are decimal texts, so level 10 finds "10", while 6 has no entry among the built-in ones and
// gives an empty string.
std::string AnalyticsConfig::LevelToken(int level) const {
  const auto token = levelTokens.find(std::to_string(level));
  return token == levelTokens.end() ? std::string() : token->second;
}

std::string AdsConfig::Set(std::string_view key, double value) {
  // NaN fails every comparison and would slip through the range tests below, hence the separate
  // check.
  const bool finite = std::isfinite(value);
  // Shared by the two probabilities. The range is tested on the double, before it is narrowed to
  // float.
  const auto chance = [&](float& slot) -> std::string {
    if (!finite || value < 0 || value > 1) return "expected a chance from 0 to 1";
    slot = static_cast<float>(value);
    return {};
  };
  if (key == "fill") return chance(fill);
  if (key == "show-fail") return chance(showFail);
  if (key == "latency") {
    if (!finite || value < 0 || value > kMostSeconds) return "expected seconds from 0 to 3600";
    latency = static_cast<float>(value);
    return {};
  }
  if (key == "length") {
    // Unlike latency, zero is refused here.
    if (!finite || value <= 0 || value > kMostSeconds) return "expected seconds above 0, up to 3600";
    length = static_cast<float>(value);
    return {};
  }
  return "not a setting of the adverts (fill, show-fail, latency, length)";
}

// Must list the same keys as Set: the file reader asks here first, so a key known only to Set
// would be reported as unknown and skipped.
bool AdsConfig::IsSetting(std::string_view key) {
  return key == "fill" || key == "show-fail" || key == "latency" || key == "length";
}

bool IsAttributionToken(std::string_view text) {
  if (text.size() != 6) return false;
  for (const char c : text) {
    if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9')) return false;
  }
  return true;
}

GameConfig GameConfig::Read(const std::filesystem::path& folder) { return Reader(folder / kFileName).Read(); }

const GameConfig& GameConfig::Current() { return InForce(); }

// Assigns into the existing object, which is why references from Current stay valid and show the
// new content.
void GameConfig::Use(GameConfig config) { InForce() = std::move(config); }

}  // namespace omnibus
