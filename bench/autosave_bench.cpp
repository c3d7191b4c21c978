// The frame that autosaves, in a busy city at rush hour: as the game plays it (the frame takes
// the save and hands it to the writer's thread) and, side by side in the same run, with that
// frame also waiting until the save is on disk, which is what the frame paid when it wrote the
// file itself. The two ways take turns, one autosave each. The saves go to the temporary folder
// ($TMPDIR or /tmp; on a tmpfs the fsyncs cost next to nothing).
//
// Counters, in milliseconds of wall time: the autosave frame's mean and worst cost each way, and
// the mean of the frames that do not autosave.

#include "platform/log/Log.h"
#include "platform/storage/DataFolder.h"
#include "scenes/CityRun.h"
#include "state/persistence/PersistData.h"
#include "state/persistence/SaveFiles.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace omnibus {
namespace {

struct Costs {
  std::vector<double> ms;
  double Mean() const {
    double sum = 0;
    for (const double cost : ms) sum += cost;
    return ms.empty() ? 0 : sum / static_cast<double>(ms.size());
  }
  double Worst() const { return ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end()); }
};

void BM_AutosaveFrame(benchmark::State& state) {
  const int autosavesEachWay = static_cast<int>(state.range(0));
  std::string pattern = (std::filesystem::temp_directory_path() / "omnibus-autosave-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) return state.SkipWithError("no temporary folder");
  const std::filesystem::path folder = pattern;
  DataFolder::SetOverride(folder);
  Log::SetMinimumLevel(LogLevel::Error);

  Costs waiting, handedOver, others;
  {
    CityRunSettings settings;
    settings.seed = 21;
    settings.rushHour = true;
    settings.goldenBus = true;
    settings.adjust = [](NewGameDataModel& data) { data.ActiveCity().People.DensityLevel = 150; };
    CityRun run(settings);
    // Counts the writes, to tell which frame autosaved.
    std::atomic<int> writes{0};
    PersistData::instance->UseDiskStep([&writes](const std::filesystem::path& file, std::span<const std::uint8_t> bytes,
                                                 const std::filesystem::path& backup) {
      WriteCurrentSave(file, bytes, backup);
      writes.fetch_add(1);
    });
    for (auto _ : state) {
      bool wait = true;
      while (static_cast<int>(handedOver.ms.size()) < autosavesEachWay) {
        const int before = writes.load();
        const auto start = std::chrono::steady_clock::now();
        run.Frame();
        if (wait) PersistData::instance->WaitForSaves();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // Outside the timing: the writer finishes before the next frame, so each frame is told apart.
        PersistData::instance->WaitForSaves();
        if (writes.load() == before) {
          others.ms.push_back(ms);
          continue;
        }
        (wait ? waiting : handedOver).ms.push_back(ms);
        wait = !wait;
      }
    }
  }
  DataFolder::SetOverride({});
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);

  state.counters["autosave_frame_waiting_mean_ms"] = waiting.Mean();
  state.counters["autosave_frame_waiting_worst_ms"] = waiting.Worst();
  state.counters["autosave_frame_mean_ms"] = handedOver.Mean();
  state.counters["autosave_frame_worst_ms"] = handedOver.Worst();
  state.counters["other_frame_mean_ms"] = others.Mean();
}
BENCHMARK(BM_AutosaveFrame)->Name("SaveFile/autosave_frame")->Arg(10)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace omnibus
