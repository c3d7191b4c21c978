#pragma once
// Each subcommand of the omnibus tool lives in its own file and registers itself here.
// A command adds its subcommand and options to the app and, when it is the one chosen,
// its `run` gives the process exit status (0 done, 1 damaged input, 2 bad usage).

#include <CLI/CLI.hpp>

#include <functional>

namespace omnibus {

using CommandRun = std::function<int()>;

/// Exit status for a command line that cannot be carried out as written.
inline constexpr int kExitBadUsage = 2;

/// Thrown by a command's run step for bad usage found after parsing (an unknown path, a bad
/// value); main prints "omnibus: <what>" on one line and exits with kExitBadUsage.
struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

void AddMoneyCommand(CLI::App& app, CommandRun& run);
void AddEconomyCommand(CLI::App& app, CommandRun& run);
void AddSaveCommand(CLI::App& app, CommandRun& run);
void AddRunCommand(CLI::App& app, CommandRun& run);
void AddLabCommand(CLI::App& app, CommandRun& run);

}  // namespace omnibus
