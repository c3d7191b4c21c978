// `omnibus save`: look into, check, make and change save files, carry them as a line of text, and
// run the game's load steps on one. Save files are outside input: every command reports a damaged
// file with its reason (exit status 1) and never writes over one without keeping it.

#include "app/Command.h"
#include "app/SaveReport.h"
#include "app/ScratchDataFolder.h"
#include "platform/clock/LocalClock.h"
#include "platform/core/World.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/DataFolder.h"
#include "state/economy/GameHandler.h"
#include "state/money/NumberText.h"
#include "state/persistence/PersistData.h"
#include "state/persistence/SaveFiles.h"
#include "state/persistence/SaveTransfer.h"
#include "state/savefile/Utf8.h"
#include "state/tuning/DefaultGameData.h"

#include <array>
#include <iostream>
#include <memory>
#include <optional>

namespace omnibus {
namespace {

struct SaveOptions {
  std::string file;
  bool json = false;
  std::vector<std::string> settings;     ///< KEY=VALUE
  std::vector<std::string> preferences;  ///< KEY=VALUE
  std::string now;                       ///< Local time, or empty for the clock's.
  std::string text;                      ///< A save line, or "-" for standard input.
};

std::pair<std::string, std::string> SplitSetting(const std::string& setting, const char* option) {
  const auto equals = setting.find('=');
  if (equals == std::string::npos || equals == 0) {
    throw UsageError(std::string(option) + " " + setting + ": expected KEY=VALUE");
  }
  return {setting.substr(0, equals), setting.substr(equals + 1)};
}

/// A dictionary value: a decimal number, or one of the tokens NaN, Infinity, -Infinity (the save
/// format can hold them, and the game must cope with them).
double ParseValue(const std::string& key, const std::string& text) {
  if (text == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (text == "Infinity") return std::numeric_limits<double>::infinity();
  if (text == "-Infinity") return -std::numeric_limits<double>::infinity();
  double value = 0;
  if (!ParseNumber(text, value)) {
    throw UsageError("value of " + key + ": \"" + text + "\" is not a number (or NaN, Infinity, -Infinity)");
  }
  return value;
}

int Dump(const SaveOptions& options) {
  const InspectedSave save = InspectSaveFile(options.file);
  std::cout << DescribeSave(save, options.json);
  return std::cout.good() ? 0 : 1;
}

int Check(const SaveOptions& options) {
  const InspectedSave save = InspectSaveFile(options.file);
  std::cout << options.file << ": " << Summary(save) << '\n';
  for (const std::string& repair : save.repairs) std::cout << "  repaired at load: " << repair << '\n';
  return 0;
}

int New(const SaveOptions& options) {
  NewGameDataModel data = CreateDefaultGameData();
  WriteCurrentSave(options.file, EncodeCurrentSave(WriteDataToDictionary(data), data.TimeStamp));
  return 0;
}

/// The bytes with the settings applied, refused (the file untouched) when the game could not
/// read them back: a key that is not UTF-8, or keys too long together for a save file (those
/// are all the reader refuses of a dictionary it could have written: keys never repeat here).
std::vector<std::uint8_t> ChangedSave(CurrentSave& save, const std::vector<std::string>& settings) {
  for (const std::string& setting : settings) {
    const auto [key, text] = SplitSetting(setting, "save set");
    if (!IsValidUtf8(key)) {
      throw UsageError("save set: the key \"" + Printable(key) + "\" is not valid UTF-8, which a save file's keys must be");
    }
    const double value = ParseValue(key, text);
    auto pair = std::find_if(save.dic.begin(), save.dic.end(),
                             [&key = key](const auto& entry) { return entry.first == key; });
    if (pair != save.dic.end()) pair->second = value;
    else save.dic.emplace_back(key, value);
  }
  std::vector<std::uint8_t> bytes = EncodeCurrentSave(save.dic, save.TimeStamp);
  if (bytes.size() > kMaxSaveFileBytes) {
    throw UsageError("save set: the file would hold " + std::to_string(bytes.size()) + " bytes, more than the " +
                     std::to_string(kMaxSaveFileBytes) + " the game reads");
  }
  return bytes;
}

int Set(const SaveOptions& options) {
  CurrentSave save = ReadCurrentSave(options.file);
  WriteCurrentSave(options.file, ChangedSave(save, options.settings));
  return 0;
}

/// The preferences the tool may be given, with their types; unknown keys are refused so a typo
/// cannot silently leave a timer at its default.
void SetPreference(const std::string& setting) {
  const auto [key, text] = SplitSetting(setting, "--pref");
  if (key == "Language" || key == "LastRewardTime") return PlayerPrefs::SetString(key, text);
  double value = 0;
  if (!ParseNumber(text, value)) throw UsageError("--pref " + key + ": \"" + text + "\" is not a number");
  if (key == "TimeTravelCooldown" || key == "Subs1Timer") return PlayerPrefs::SetFloat(key, static_cast<float>(value));
  if (key == "ActiveQuest" || key == "LastReward" || key == "DebugTime" || key == "PlaneTutorial") {
    if (value != std::trunc(value) || std::fabs(value) > 2147483647.0)
      throw UsageError("--pref " + key + ": \"" + text + "\" is not a whole number");
    return PlayerPrefs::SetInt(key, static_cast<int>(value));
  }
  throw UsageError("--pref " + key + ": not a preference the load reads (TimeTravelCooldown, Subs1Timer, "
                   "ActiveQuest, Language, LastRewardTime, LastReward, DebugTime, PlaneTutorial)");
}

/// Holds the offline earnings the way the welcome-back panel would, without paying them.
struct HeldWelcomeBack : WelcomeBackPanel {
  void WelcomeBack(double) override {}
};

int Load(const SaveOptions& options) {
  std::optional<DateTime> now;
  if (!options.now.empty()) {
    now = DateTime::ParseIso(options.now, DateTimeKind::Local);
    if (!now) throw UsageError("--now " + options.now + ": expected YYYY-MM-DDTHH:MM:SS.fffffff");
  }
  const std::string bytes = ReadSaveFileBytes(options.file);
  // A damaged file goes where the game would find it: the load must cope with it.
  SaveFormat format = SaveFormat::Current;
  try {
    format = DetectSaveFormat(bytes);
  } catch (const SaveFileDamaged&) {
  }

  PreferenceStore preferences;
  PlayerPrefs::Use(preferences);
  for (const std::string& setting : options.preferences) SetPreference(setting);
  LocalClock::SetFixed(now);
  ScratchDataFolder scratch;
  std::filesystem::create_directories(scratch.path() / "userData");
  WriteFileAtomically(scratch.path() / "userData" / (format == SaveFormat::Legacy ? "default.dat" : "default_1.5.dat"),
                      bytes);

  HeldWelcomeBack held;
  PersistData::welcomeBackPanel = &held;
  std::string out, problem;
  {
    World world;
    GameHandler& economy = world.CreateGameObject("GameHandler").AddComponent<GameHandler>();
    PersistData& persist = world.CreateGameObject("PersistData").AddComponent<PersistData>();
    out = DescribeLoad(format, persist, economy, options.json);
    problem = persist.SaveProblem;
  }
  PersistData::welcomeBackPanel = nullptr;
  LocalClock::SetFixed(std::nullopt);

  std::cout << out;
  if (!problem.empty()) {
    std::cerr << "omnibus: " << Printable(options.file) << ": " << problem << '\n';
    return 1;
  }
  return std::cout.good() ? 0 : 1;
}

int Export(const SaveOptions& options) {
  std::cout << ExportSaveText(options.file) << '\n';
  return std::cout.good() ? 0 : 1;
}

/// Standard input, refused as too long (without reading on) once it holds more than any save line
/// the game reads, with room for white space around it: an input that never ends must not fill
/// the memory.
std::string ReadLineFromInput() {
  constexpr std::size_t kRoomAround = 64 * 1024;
  const std::size_t most = LongestSaveText(kMaxSaveFileBytes) + kRoomAround;
  std::string text;
  std::array<char, 64 * 1024> buffer;
  while (std::cin.read(buffer.data(), buffer.size()) || std::cin.gcount() > 0) {
    text.append(buffer.data(), static_cast<std::size_t>(std::cin.gcount()));
    if (text.size() > most) {
      throw SaveTextRefused(SaveTextCheck::Length,
                            std::string(SaveTextCheckName(SaveTextCheck::Length)) + ": standard input holds more than " +
                                std::to_string(most) + " characters, more than the line of the largest save the "
                                "game reads takes");
    }
  }
  return text;
}

int Import(const SaveOptions& options) {
  try {
    const std::string text = options.text == "-" ? ReadLineFromInput() : options.text;
    const SaveImport import = ImportSaveText(text, options.file);
    std::cout << Printable(options.file) << ": imported the save of " << import.contents.savedAt.ToIso();
    if (import.keptAs.empty()) {
      std::cout << " (there was no save to keep)\n";
    } else {
      std::cout << "; the save it replaced is kept as " << Printable(import.keptAs.string()) << '\n';
    }
  } catch (const SaveTextRefused& e) {
    std::cerr << "omnibus: " << Printable(options.file) << ": the save text was refused, nothing was changed ("
              << e.what() << ")\n";
    return 1;
  }
  return std::cout.good() ? 0 : 1;
}

CommandRun Guarded(int (*command)(const SaveOptions&), std::shared_ptr<SaveOptions> options) {
  return [command, options] {
    try {
      return command(*options);
    } catch (const SaveFileDamaged& e) {
      std::cerr << "omnibus: " << Printable(options->file) << ": " << e.what() << '\n';
      return 1;
    }
  };
}

}  // namespace

void AddSaveCommand(CLI::App& app, CommandRun& run) {
  CLI::App* save = app.add_subcommand("save", "Look into, check, make and change save files");
  save->require_subcommand(1);
  const auto add = [&run, save](const char* name, const char* help, int (*command)(const SaveOptions&)) {
    auto options = std::make_shared<SaveOptions>();
    CLI::App* sub = save->add_subcommand(name, help);
    sub->add_option("FILE", options->file, "The save file")->required();
    sub->callback([&run, command, options] { run = Guarded(command, options); });
    return std::pair{sub, options};
  };
  {
    auto [sub, options] = add("dump", "Show the format, time stamp, dictionary and resulting game state", Dump);
    sub->add_flag("--json", options->json, "Write JSON");
  }
  add("check", "Say whether the file is a save the game can load (exit 1 and why when not)", Check);
  add("new", "Write the save of a new game (an existing file is kept as FILE.bak)", New);
  {
    auto [sub, options] = add("set", "Change dictionary values and rewrite the file crash-safely", Set);
    sub->add_option("KEY=VALUE", options->settings, "A key and its new number (NaN, Infinity, -Infinity allowed)")
        ->required();
  }
  add("export", "Print the save as one line of text, to copy to another machine (exit 1 and why when the "
               "game would not load the file)",
      Export);
  {
    auto [sub, options] = add("import",
                              "Replace FILE by the save of a line made by export, after checking it whole; the "
                              "file replaced is kept as FILE.before-import-<time>. A refused line changes nothing "
                              "(exit 1 and why)",
                              Import);
    sub->add_option("TEXT", options->text, "The line, or - to read it from standard input")->required();
  }
  {
    auto [sub, options] = add("load",
                              "Run the game's load steps on a copy of FILE in a throw-away folder and show the result "
                              "(welcome-back earnings are shown, not yet paid)",
                              Load);
    sub->add_option("--now", options->now, "The local time of the load (default: the clock's)")
        ->type_name("YYYY-MM-DDTHH:MM:SS.fffffff");
    sub->add_option("--pref", options->preferences, "A preference value before the load")->type_name("KEY=VALUE");
    sub->add_flag("--json", options->json, "Write JSON");
  }
}

}  // namespace omnibus
