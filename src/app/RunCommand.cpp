// `omnibus run`: plays a city without a window, frames of 1/60 s back to back, and prints what
// happened as one JSON object; or, with --autotest, plays a test script on the player's data
// folder as the window would.

#include "app/Command.h"
#include "app/ScratchDataFolder.h"
#include "app/StateTreePath.h"
#include "app/autotest/HeadlessScript.h"
#include "platform/storage/DataFolderLock.h"
#include "platform/log/Log.h"
#include "scenes/CityRun.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace omnibus {
namespace {

struct RunOptions {
  bool headless = false;
  int city = 0;
  double seconds = 60;
  std::uint32_t seed = 1;
  bool speedBoost = false;
  bool rushHour = false;
  bool goldenBus = false;
  std::vector<std::string> settings;  ///< PATH=VALUE, applied in order after the load.
  std::string statsFile;
  std::string autotestFile;
  /// The options given that play a city of their own, which a script cannot take.
  std::vector<std::string> cityRunOptions;
  bool cityGiven = false;
};

/// Runs longer than this many frames report their progress on stderr.
constexpr long long kQuietFrames = 600;
/// The longest run: ten years of 365.25 days, in real seconds. Nobody waits for more (at tens of
/// microseconds a frame it takes a week), and the frame count and the game clock stay exact
/// far beyond it.
constexpr double kMostSeconds = 10 * 365.25 * 24 * 3600;

nlohmann::ordered_json ToJson(const CityRunReport& r) {
  return {{"GameSeconds", r.GameSeconds},
          {"PassengersSpawned", r.PassengersSpawned},
          {"PassengersEnteredStation", r.PassengersEnteredStation},
          {"PassengersServed", r.PassengersServed},
          {"BusesDispatched", r.BusesDispatched},
          {"GoldenBuses", r.GoldenBuses},
          {"TicketsPaid", r.TicketsPaid},
          {"TicketsSum", r.TicketsSum},
          {"Balance", r.Balance},
          {"IncomePerMinuteMeasured", r.IncomePerMinuteMeasured},
          {"IncomePerMinuteFormula", r.IncomePerMinuteFormula},
          {"FrameCostMeanUs", r.FrameCostMeanUs},
          {"FrameCostP99Us", r.FrameCostP99Us},
          {"FrameCostMaxUs", r.FrameCostMaxUs},
          {"CrowdUpdateMeanUs", r.CrowdUpdateMeanUs},
          {"GameSecondsPerWallSecond", r.GameSecondsPerWallSecond},
          {"PeakActiveAgents", r.PeakActiveAgents}};
}

int RunScript(const RunOptions& options) {
  if (!options.cityRunOptions.empty()) {
    throw UsageError("run --autotest plays the script on the data folder's game; " + options.cityRunOptions.front() +
                     " is for a run without one");
  }
  if (options.city < 0 || options.city > 8) {
    throw UsageError("--city " + std::to_string(options.city) + ": expected a city from 0 to 8");
  }
  std::vector<AutoTestCommand> script;
  try {
    script = ReadAutoTestScript(options.autotestFile);
  } catch (const AutoTestScriptError& e) {
    throw UsageError(e.what());
  }
  HeadlessScriptOptions headless;
  headless.city = options.cityGiven ? options.city : -1;
  headless.seed = options.seed;
  try {
    return RunHeadlessScript(std::move(script), headless, std::cout, std::cerr);
  } catch (const DataFolderBusy& busy) {
    std::cerr << "omnibus: " << busy.what() << "; quit it first\n";
    return kExitBadUsage;
  }
}

int RunCity(const RunOptions& options) {
  if (!options.headless) {
    std::cerr << "omnibus run: plays without a window, with --headless; the game in a window is omnibus without a command\n";
    return kExitBadUsage;
  }
  if (!options.autotestFile.empty()) return RunScript(options);
  // Not a number, below one frame or beyond the longest run: nothing that could be played.
  if (!(options.seconds > 0 && options.seconds <= kMostSeconds && std::llround(options.seconds / CityRun::kFrame) >= 1)) {
    std::ostringstream what;
    what << "--seconds " << options.seconds << ": expected from one frame (1/60 s) up to ten years ("
         << static_cast<long long>(kMostSeconds) << " s)";
    throw UsageError(what.str());
  }
  if (options.city < 0 || options.city > 8) {
    throw UsageError("--city " + std::to_string(options.city) + ": expected a city from 0 to 8");
  }
  // The run's saves go to a folder of their own: it plays a new game and leaves the player's alone.
  ScratchDataFolder scratch;
  Log::SetMinimumLevel(LogLevel::Error);

  CityRunSettings settings;
  settings.city = options.city;
  settings.seed = options.seed;
  settings.speedBoost = options.speedBoost;
  settings.rushHour = options.rushHour;
  settings.goldenBus = options.goldenBus;
  settings.adjust = [&options](NewGameDataModel& data) {
    for (const std::string& setting : options.settings) ApplySetting(data, setting);
  };
  CityRun run(settings);

  const auto frames = static_cast<long long>(std::llround(options.seconds / CityRun::kFrame));
  int reported = 0;
  for (long long i = 1; i <= frames; ++i) {
    run.Frame();
    if (frames <= kQuietFrames) continue;
    const int tenths = static_cast<int>(i * 10 / frames);
    if (tenths > reported && tenths < 10) {
      reported = tenths;
      std::cerr << "omnibus run: " << tenths * 10 << "% (" << std::llround(static_cast<double>(i) * CityRun::kFrame)
                << " of " << options.seconds << " s)\n";
    }
  }

  const std::string json = ToJson(run.Report()).dump(2);
  if (!options.statsFile.empty()) {
    std::ofstream stats(options.statsFile);
    stats << json << '\n';
    if (!stats) throw std::runtime_error("cannot write the stats file " + options.statsFile);
  }
  std::cout << json << '\n';
  return std::cout.good() ? 0 : 1;
}

}  // namespace

void AddRunCommand(CLI::App& app, CommandRun& run) {
  auto options = std::make_shared<RunOptions>();
  CLI::App* command = app.add_subcommand("run", "Play a city and report what happened, as JSON; or play a test script");
  command->add_flag("--headless", options->headless, "Without a window: frames of 1/60 s back to back");
  command->add_option("--autotest", options->autotestFile,
                      "Play this test script on the data folder's game instead (see README: click, slide, tap, key, focus, "
                      "clock, restart, wait, resize, ad, quit, state, scene, set, pref, text, shown, interactable, expect, "
                      "expect-shown)")
      ->check(CLI::ExistingFile);
  CLI::Option* city = command->add_option("--city", options->city, "The city to play, 0 to 8 (default 0; with --autotest, the save's)")
      ->take_last();
  CLI::Option* seconds = command->add_option("--seconds", options->seconds, "Seconds of real time to play, at 60 frames a second: one frame up to ten years (default 60; the last one given counts)")
      ->take_last();
  command->add_option("--seed", options->seed, "Seed of the random generator (default 1)")->take_last();
  CLI::Option* speedBoost = command->add_flag("--speed-boost", options->speedBoost, "Start with the speed boost: double speed for 60 real seconds");
  CLI::Option* rushHour = command->add_flag("--rush-hour", options->rushHour, "Start with rush hour");
  CLI::Option* goldenBus = command->add_flag("--golden-bus", options->goldenBus, "Send the golden bus first");
  CLI::Option* set = command->add_option("--set", options->settings, "Change the game state after the load: PATH=VALUE, as for economy")
      ->type_name("PATH=VALUE");
  CLI::Option* stats = command->add_option("--stats", options->statsFile, "Also write the JSON to this file");
  command->callback([&run, options, city, seconds, speedBoost, rushHour, goldenBus, set, stats] {
    options->cityGiven = city->count() > 0;
    for (const CLI::Option* option : {seconds, speedBoost, rushHour, goldenBus, set, stats}) {
      if (option->count() > 0) options->cityRunOptions.push_back(option->get_name());
    }
    run = [options] { return RunCity(*options); };
  });
}

}  // namespace omnibus
