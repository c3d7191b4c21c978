/*
 * Plays one seeded game frame by frame until a city, the time cap, Ctrl-C or a stuck player ends
 * it, then writes the record as JSON and as a plot. In each turn of the loop the game advances
 * first, the recorder looks at the result, the end conditions are tested, and only then does the
 * player act, so its clicks show in the next frame. The game and its helpers live in an inner
 * block and are gone before the files are written.
 */
#include "app/lab/LabRun.h"

#include "app/ScratchDataFolder.h"
#include "app/autotest/HeadlessGame.h"
#include "app/lab/LabPlayer.h"
#include "app/lab/LabPlot.h"
#include "app/lab/LabProgress.h"
#include "app/lab/LabRecorder.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

#include <csignal>
#include <fstream>
#include <stdexcept>

namespace omnibus {
namespace {

/// Set by Ctrl-C: the run ends at the next frame and writes what it saw so far.
volatile std::sig_atomic_t interrupted = 0;

// Only sets a flag, since very little else is allowed inside a signal handler.
void Interrupt(int) { interrupted = 1; }

/// Ctrl-C ends the run instead of the process while it lives.
class InterruptEndsRun {
 public:
  InterruptEndsRun() : previous_(std::signal(SIGINT, Interrupt)) { interrupted = 0; }
  ~InterruptEndsRun() { std::signal(SIGINT, previous_); }
  InterruptEndsRun(const InterruptEndsRun&) = delete;
  InterruptEndsRun& operator=(const InterruptEndsRun&) = delete;

 private:
  void (*previous_)(int);
};

void WriteFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  // Closing flushes the buffer, so a write that fails late, as on a full disk, still shows in the
  // test below.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int RunLab(const LabOptions& options, std::ostream& err, bool terminal) {
  LabRecord record;
  record.strategy = options.strategy;
  record.seed = options.seed;
  record.untilCity = options.untilCity;
  record.hours = options.hours;
  std::error_code made;
  // Done before the game starts, so a bad path fails at once and not after a long run. A folder
  // that already exists is no error.
  std::filesystem::create_directories(options.out, made);
  if (made) throw std::runtime_error("cannot make the folder " + options.out.string() + ": " + made.message());

  LabProgress progress(err, terminal, options.untilCity, options.hours);
  {
    // A new game of its own: the run's saves go to a folder that is removed afterwards.
    ScratchDataFolder scratch;
    Log::SetMinimumLevel(LogLevel::Error);
    StoppedClock clock;
    Random::InitState(options.seed);
    HeadlessGame game(-1);
    LabRecorder recorder(record);
    // The player gets an index, one less than the city's number: 8 for city 9.
    LabPlayer player(options.strategy, options.untilCity - 1, recorder);
    const InterruptEndsRun interrupt;
    const double end = options.hours * 3600;
    double now = 0;
    while (true) {
      game.Frame();
      now = game.world().clock().time();
      recorder.Step(now);
      progress.Update(record, now);
      // Tested before the cap, so arriving on the very frame the time runs out still counts as
      // arrived.
      if (recorder.city() == options.untilCity) {
        record.ending = "arrived";
        break;
      }
      if (now >= end) {
        record.ending = "hours";
        break;
      }
      if (interrupted != 0) {
        record.ending = "interrupted";
        break;
      }
      player.Step(game.world(), game.router());
      if (!player.stuck().empty()) {
        record.ending = "stuck: " + player.stuck();
        break;
      }
    }
    // Must precede Leave: the last check and sample read the live economy.
    recorder.Finish(now);
    record.gameSeconds = now;
    game.Leave();
  }
  record.wallSeconds = progress.wallSeconds();

  const std::filesystem::path json = options.out / "lab.json";
  const std::filesystem::path svg = options.out / "lab.svg";
  WriteFile(json, ToJson(record).dump(1) + "\n");
  WriteFile(svg, LabPlotSvg(record));
  progress.Finish(record, json.string() + " and " + svg.string());
  return record.ending.starts_with("stuck") ? 1 : 0;
}

}  // namespace omnibus
