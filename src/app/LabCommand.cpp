// `omnibus lab`: the balance lab, which plays a new game by a strategy and writes what it saw.

#include "app/Command.h"
#include "app/lab/LabRun.h"

#include <unistd.h>

#include <iostream>
#include <map>
#include <memory>
#include <string>

namespace omnibus {

void AddLabCommand(CLI::App& app, CommandRun& run) {
  // Parsing fills these fields after this function has returned, so the closures below share
  // ownership of them.
  auto options = std::make_shared<LabOptions>();
  CLI::App* command = app.add_subcommand(
      "lab", "Play a new game headless by a strategy and write DIR/lab.json and DIR/lab.svg (balance lab)");
  // The transformer keeps its own copy of this map, turns a listed name into its enum value and
  // refuses an unknown one.
  const std::map<std::string, LabStrategy> strategies = {
      {"cheapest", LabStrategy::Cheapest}, {"payback", LabStrategy::Payback}, {"quests", LabStrategy::Quests}};
  command->add_option("--strategy", options->strategy,
                      "What to buy: cheapest (the cheapest row), payback (the shortest payback time) or quests "
                      "(what the active quest asks for, else as payback); default payback")
      ->transform(CLI::CheckedTransformer(strategies))
      ->take_last();
  // With take_last a repeated option is no parse error: the last value counts.
  command->add_option("--until-city", options->untilCity, "Stop on arriving in this city, 1 to 9 (default 9)")
      ->check(CLI::Range(1, 9))
      ->take_last();
  // The cast keeps the help text short: std::to_string would print a double of 5.0 as 5.000000.
  command
      ->add_option("--hours", options->hours,
                   "Or after this many hours of game time, whichever comes first (default " +
                       std::to_string(static_cast<int>(LabOptions::kDefaultHours)) + ")")
      ->check(CLI::PositiveNumber)
      ->take_last();
  command->add_option("--seed", options->seed, "Seed of the random generator (default 1)")->take_last();
  command->add_option("--out", options->out, "Folder of lab.json and lab.svg (default: the current folder)")
      ->take_last();
  // Fires when lab is parsed and only stores the work for the caller to run later. `run` is held
  // by reference, so it must outlive the parsing.
  command->callback([&run, options] {
    run = [options] { return RunLab(*options, std::cerr, isatty(STDERR_FILENO) != 0); };
  });
}

}  // namespace omnibus
