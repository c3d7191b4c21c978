// The omnibus executable: the game's tools on the command line.

#include "app/Command.h"
#include "platform/storage/DataFolder.h"

#include <iostream>

int main(int argc, char** argv) {
  CLI::App app{"Omnibus: an idle bus-station tycoon game", "omnibus"};
  app.set_version_flag("--version", std::string("omnibus ") + OMNIBUS_VERSION);
  app.require_subcommand(0, 1);
  std::string dataDir;
  app.add_option("--data-dir", dataDir, "Folder of the save file and preferences (default: $XDG_DATA_HOME/omnibus)");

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
  if (!run) {
    std::cout << app.help();
    return 0;
  }
  try {
    if (!dataDir.empty()) omnibus::DataFolder::SetOverride(dataDir);
    return run();
  } catch (const omnibus::UsageError& e) {
    std::cerr << "omnibus: " << e.what() << '\n';
    return omnibus::kExitBadUsage;
  } catch (const std::exception& e) {
    std::cerr << "omnibus: " << e.what() << '\n';
    return 1;
  }
}
