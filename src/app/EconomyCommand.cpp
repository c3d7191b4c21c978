// `omnibus economy`: the game-state tree of a new game with every derived value, after the
// designer's changes, as a table or as JSON.

#include "app/Command.h"
#include "app/ScratchDataFolder.h"
#include "app/StateTreeJson.h"
#include "app/StateTreePath.h"
#include "app/StateTreeTable.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/storage/DataFolder.h"
#include "state/economy/GameHandler.h"
#include "state/model/ModelFields.h"
#include "state/persistence/PersistData.h"
#include "state/tuning/DefaultGameData.h"

#include <iostream>
#include <memory>

namespace omnibus {
namespace {

struct EconomyOptions {
  std::vector<std::string> settings;  ///< PATH=VALUE, applied in order.
  bool json = false;
};

int RunEconomy(const EconomyOptions& options) {
  // The player's preferences give the language of the city names; this only shows data, so it
  // reads them and never writes (the load below changes timers in its own copy).
  PreferenceStore preferences(DataFolder::Path() / PlayerPrefs::kFileName, PreferenceStore::Access::ReadOnly);
  PlayerPrefs::Use(preferences);

  // The game's load and save steps run on a folder of their own: this shows a new game and
  // leaves the player's save alone. What they report about that folder is of no interest here.
  ScratchDataFolder scratch;
  Log::SetMinimumLevel(LogLevel::Error);
  World world;
  GameHandler& economy = world.CreateGameObject("GameHandler").AddComponent<GameHandler>();
  PersistData& persist = world.CreateGameObject("PersistData").AddComponent<PersistData>();
  persist.GameData = CreateDefaultGameData();
  NewGameDataModel& data = persist.GameData;

  for (const std::string& setting : options.settings) ApplySetting(data, setting);
  if (data.ActiveCityIndex < 0 || static_cast<std::size_t>(data.ActiveCityIndex) >= data.Cities.size()) {
    throw UsageError("ActiveCityIndex " + std::to_string(data.ActiveCityIndex) + " is not a city from 0 to " +
                     std::to_string(data.Cities.size() - 1));
  }

  std::string out;
  if (options.json) {
    StateTreeJson json(out);
    json.BeginObject();
    DescribeFields(json, data);
    json.Derived("ProfitPerSecond", economy.ProfitPerSecond());
    json.EndObject();
  } else {
    StateTreeTable table;
    DescribeFields(table, data);
    table.Derived("ProfitPerSecond", economy.ProfitPerSecond());
    out = table.Render();
  }
  std::cout << out;
  return std::cout.good() ? 0 : 1;
}

}  // namespace

void AddEconomyCommand(CLI::App& app, CommandRun& run) {
  auto options = std::make_shared<EconomyOptions>();
  CLI::App* command = app.add_subcommand("economy", "Show the economy of a new game: every field and derived value");
  command->add_option("--set", options->settings, "Change a field before showing it: PATH=VALUE, e.g. Cities[2].Bus.SpeedLevel=40")
      ->type_name("PATH=VALUE");
  command->add_flag("--json", options->json, "Write JSON (numbers in shortest round-trip form)");
  command->callback([&run, options] { run = [options] { return RunEconomy(*options); }; });
}

}  // namespace omnibus
