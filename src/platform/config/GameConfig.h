#pragma once
// Settings that come from outside the game rather than from play: the attribution tokens the
// analytics services issued, and how the local advert provider behaves. They live in config.json in the data folder, which a
// developer edits by hand; every setting the file leaves out or gets wrong keeps its built-in
// value, with a warning that names the setting. Sections the game does not read (yet) are
// skipped without a word, so a file written for a newer game still works.
//
//   {
//     "analytics": {
//       "adSourceTokens": {"WelcomeBack": "qezp7i", "LevelUp": "2bwnj4", ...},
//       "sessionTokens": {"sessionTime0_15": "027lci", ..., "sessionTime300Plus": "k1uxk4"},
//       "levelTokens": {"2": "ku6xzm", "3": "a0pkv3", "4": "0p4h1y", "5": "vl2xya", "10": "mgpkp6"},
//       "buttons": {
//         "MapButton": {"eventToken": "nd451k", "sendLogEvent": true, "logEventName": "MapButtonClick"}
//       }
//     },
//     "ads": {"fill": 1, "show-fail": 0, "latency": 1, "length": 5}
//   }
//
// Tokens are configuration, not secrets, and never part of the game's texts.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace omnibus {

/// What a click on one counted button reports (TrackEventOnClick).
struct TrackedButton {
  std::string eventToken;     ///< Attribution token. [Limit: six lower-case letters or digits]
  bool sendLogEvent = false;  ///< Also an event-log event named `logEventName`.
  std::string logEventName;   ///< [Limit: 1 to 40 ASCII letters, digits or '_']

  bool operator==(const TrackedButton&) const = default;
};

struct AnalyticsConfig {
  using Tokens = std::map<std::string, std::string, std::less<>>;

  /// The attribution token of each advert source's paid advert. The file may change these
  /// values; it cannot add or remove keys (an unknown key is reported and skipped).
  Tokens adSourceTokens{{"WelcomeBack", "qezp7i"}, {"LevelUp", "2bwnj4"},     {"AirDrop", "s6vg7u"},
                        {"ProfitBoost", "gi4rj1"}, {"TimeTravel", "jooda9"},  {"RushHour", "54flpa"},
                        {"SpeedBoost", "h8trxn"}};
  /// The attribution token of each session bucket, by the bucket's event-log name.
  Tokens sessionTokens{{"sessionTime0_15", "027lci"},     {"sessionTime15_30", "0loefg"},
                       {"sessionTime30_45", "14jt06"},    {"sessionTime45_60", "2bmkji"},
                       {"sessionTime60_90", "34o7a0"},    {"sessionTime90_120", "ap1sib"},
                       {"sessionTime120_180", "ncbma0"},  {"sessionTime180_240", "pj7g7v"},
                       {"sessionTime240_300", "qflykd"},  {"sessionTime300Plus", "k1uxk4"}};
  /// The attribution token of each level milestone, by the level in decimal.
  Tokens levelTokens{{"2", "ku6xzm"}, {"3", "a0pkv3"}, {"4", "0p4h1y"}, {"5", "vl2xya"}, {"10", "mgpkp6"}};
  /// The main-screen buttons whose clicks are counted, by object name.
  std::map<std::string, TrackedButton, std::less<>> buttons{
      {"SettingsButton", {"sx47rj", true, "SettingsButtonClick"}},
      {"MapButton", {"nd451k", true, "MapButtonClick"}},
      {"QuestsButton", {"w82jrz", true, "QuestsButtonClick"}},
  };

  /// The milestone token of `level`; empty at a level that is no milestone.
  std::string LevelToken(int level) const;

  bool operator==(const AnalyticsConfig&) const = default;
};

/// How the local advert provider behaves (platform/ads): how often and how fast a video comes,
/// how often one fails to play, and how long it runs. The built-in values are a player's good
/// day: every load fills within a second, no show fails, a video lasts five seconds.
struct AdsConfig {
  static constexpr float kMostSeconds = 3600;  ///< The longest latency or video length.

  float fill = 1;      ///< Chance that a load fills. [Limit: 0 to 1]
  float showFail = 0;  ///< Chance that a show fails. [Limit: 0 to 1]
  /// Real seconds from a load to its fill or failure. [Limit: 0 to kMostSeconds] The advert
  /// flow starts a new load every 5 s of game time while none is ready, so a load slower than
  /// that never fills.
  float latency = 1;
  float length = 5;    ///< Real seconds of a video. [Limit: above 0, up to kMostSeconds]

  /// Sets the setting `key` ("fill", "show-fail", "latency", "length") to `value`; on an unknown
  /// key or a value outside its limits returns why, in a few words, and changes nothing.
  std::string Set(std::string_view key, double value);
  /// `key` names one of the four settings.
  static bool IsSetting(std::string_view key);

  bool operator==(const AdsConfig&) const = default;
};

/// Six characters, each a lower-case ASCII letter or a digit: the form of every token.
bool IsAttributionToken(std::string_view text);

struct GameConfig {
  /// The file's name inside the data folder.
  static constexpr const char* kFileName = "config.json";
  /// A larger file is not read at all: a full one holds under 3 KB. [bytes]
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  AnalyticsConfig analytics;  ///< Built-in values until a file says otherwise.
  AdsConfig ads;

  /// Reads `folder`/kFileName. A missing file gives the built-in configuration silently. A file
  /// that cannot be used whole (unreadable, not a regular file, over kMaxFileBytes, not JSON,
  /// not an object) is reported with one Log::Warning and gives the built-in configuration; a
  /// setting of the wrong type or form, or an unknown key inside a known section, is reported
  /// with a Log::Warning naming its key and keeps its built-in value. Never throws for the
  /// file's sake, and never copies the file into the log (a bad value is quoted cut short).
  static GameConfig Read(const std::filesystem::path& folder);

  /// The configuration of the game in play: what Use last got, the built-in one before.
  /// Main thread only; the reference stays valid, its content changes with Use.
  static const GameConfig& Current();
  /// Puts `config` in force, once per game start (GameSession).
  static void Use(GameConfig config);
};

}  // namespace omnibus
