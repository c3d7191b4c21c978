// The omnibus executable: the game in a window, and its tools on the command line.

#include "app/Command.h"
#include "app/window/StartClock.h"
#include "app/window/WindowCommand.h"
#include "platform/storage/DataFolder.h"

#include <iostream>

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

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForAllHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    std::cerr << "omnibus: " << e.what() << '\n';
    return omnibus::kExitBadUsage;
  }
  try {
    if (!dataDir.empty()) omnibus::DataFolder::SetOverride(dataDir);
    omnibus::ApplyEdition(game);
    if (!run) return omnibus::PlayInWindow(game);
    return run();
  } catch (const omnibus::UsageError& e) {
    std::cerr << "omnibus: " << e.what() << '\n';
    return omnibus::kExitBadUsage;
  } catch (const std::exception& e) {
    std::cerr << "omnibus: " << e.what() << '\n';
    return 1;
  }
}
