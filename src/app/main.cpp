// The omnibus executable: the game in a window, and its tools on the command line.

#include "app/Command.h"
#include "app/window/StartClock.h"
#include "app/window/WindowCommand.h"
#include "platform/storage/DataFolder.h"

#include "state/savefile/Utf8.h"

#include <iostream>
#include <string_view>

namespace {

/// An error on standard error, one "omnibus: " line per line of it: what the command line or a
/// file said is escaped (Utf8.h), so it cannot steer the terminal.
void PrintError(std::string_view what) {
  while (true) {
    const std::size_t end = what.find('\n');
    std::cerr << "omnibus: " << omnibus::SafeForTerminal(what.substr(0, end)) << '\n';
    if (end == std::string_view::npos) return;
    what.remove_prefix(end + 1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  omnibus::StartClock::Mark();
  CLI::App app{"Omnibus: an idle bus-station tycoon game (without a command: play it in a window)", "omnibus"};
  app.set_version_flag("--version", std::string("omnibus ") + OMNIBUS_VERSION);
  app.require_subcommand(0, 1);
  std::string dataDir;
  app.add_option("--data-dir", dataDir, "Folder of the save file and preferences (default: $XDG_DATA_HOME/omnibus)");

  omnibus::GameOptions game;
  omnibus::AddGameOptions(app, game);

  omnibus::CommandRun run;
  omnibus::AddMoneyCommand(app, run);
  omnibus::AddEconomyCommand(app, run);
  omnibus::AddSaveCommand(app, run);
  omnibus::AddRunCommand(app, run);
  omnibus::AddLabCommand(app, run);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    PrintError(e.what());
    return omnibus::kExitBadUsage;
  }
  try {
    if (!dataDir.empty()) omnibus::DataFolder::SetOverride(dataDir);
    omnibus::ApplyGameOptions(game);
    if (!run) return omnibus::PlayInWindow(game);
    return run();
  } catch (const omnibus::UsageError& e) {
    PrintError(e.what());
    return omnibus::kExitBadUsage;
  } catch (const std::exception& e) {
    PrintError(e.what());
    return 1;
  }
}
