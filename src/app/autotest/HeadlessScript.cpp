/*
 * Plays one script from start to finish on a game without a window and turns the outcome into an
 * exit status. The runner steps before every frame, so it acts on the world between frames.
 */
#include "app/autotest/HeadlessScript.h"

#include "app/autotest/AutoTestRunner.h"
#include "app/autotest/HeadlessGame.h"
#include "platform/random/Random.h"
#include "state/savefile/Utf8.h"

#include <chrono>
#include <cstdio>
#include <ostream>

namespace omnibus {

int RunHeadlessScript(std::vector<AutoTestCommand> script, const HeadlessScriptOptions& options, std::ostream& out,
                      std::ostream& err) {
  const auto began = std::chrono::steady_clock::now();
  // Declared before the game and so destroyed after it: the game starts, plays and saves while the
  // wall clock stands still.
  StoppedClock clock;
  Random::InitState(options.seed);
  HeadlessGame game(options.city);
  AutoTestRunner runner(std::move(script), game, out);
  for (runner.Step(); !runner.finished(); runner.Step()) game.Frame();
  game.Leave();

  if (runner.exitStatus() != 0) err << "omnibus: " << SafeForTerminal(runner.failure()) << '\n';
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  char figure[128];
  std::snprintf(figure, sizeof figure, "omnibus: played %.1f game seconds in %.2f s (%.0fx)", game.gameSeconds(), wall,
                wall > 0 ? game.gameSeconds() / wall : 0.0);
  err << figure << '\n' << std::flush;
  return runner.exitStatus();
}

}  // namespace omnibus
