// Laying out labels: an unchanged label every frame (the cache's cost, which must allocate
// nothing), and a long wrapped text laid out anew (a text change, or best fit's search).

#include "AllocationCounter.h"

#include "platform/camera/Screen.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

#include <benchmark/benchmark.h>

#include <string>

namespace omnibus {
namespace {

constexpr const char* kLong =
    "Upgrade the <b>bus station</b> to hold more passengers: each level adds <sprite=0> 1.5K to the "
    "value of a ticket, and the buses fill faster. 升级车站可以容纳更多乘客，每一级都让车票更值钱，公交车也坐得更满。";

struct Labels {
  World world;
  GameObject& canvas = world.CreateGameObject("Canvas");
  Text* label = nullptr;

  explicit Labels(bool wrap) {
    Screen::SetSize(540, 960);
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    GameObject& object = world.CreateGameObject("Label", &canvas.transform());
    object.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {700, 400});
    label = &object.AddComponent<Text>();
    label->text = kLong;
    label->wordWrap = wrap;
  }
};

void ReportAllocations(benchmark::State& state, long before) {
  state.counters["allocs_per_layout"] =
      static_cast<double>(bench::Allocations() - before) / static_cast<double>(state.iterations());
}

/// Argument: 1 wrapped, 0 not.
void BM_TextLayoutUnchanged(benchmark::State& state) {
  Labels labels(state.range(0) != 0);
  LayOutText(*labels.label);
  const long before = bench::Allocations();
  for (auto _ : state) benchmark::DoNotOptimize(&LayOutText(*labels.label));
  ReportAllocations(state, before);
}
BENCHMARK(BM_TextLayoutUnchanged)->Arg(0)->Arg(1);

/// The rectangle changes every time (a label stretched by a tween), so the lines break anew;
/// the text itself is not read again. Argument: 1 wrapped, 0 not.
void BM_TextLayoutResized(benchmark::State& state) {
  Labels labels(state.range(0) != 0);
  RectTransform& rect = *labels.label->gameObject().GetComponent<RectTransform>();
  LayOutText(*labels.label);
  float width = 700;
  const long before = bench::Allocations();
  for (auto _ : state) {
    width = width > 400 ? width - 1 : 700;
    rect.sizeDelta.x = width;
    benchmark::DoNotOptimize(&LayOutText(*labels.label));
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_TextLayoutResized)->Arg(0)->Arg(1);

/// A new text every time: parsed, measured and laid out from scratch.
void BM_TextLayoutNewText(benchmark::State& state) {
  Labels labels(true);
  const std::string texts[2] = {kLong, std::string(kLong) + "!"};
  int i = 0;
  for (auto _ : state) {
    labels.label->text = texts[i ^= 1];
    benchmark::DoNotOptimize(&LayOutText(*labels.label));
  }
}
BENCHMARK(BM_TextLayoutNewText);

/// Reading the four faces' advances from the font files, as the first label laid out does.
void BM_FontMetricsLoad(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(FontMetrics());
}
BENCHMARK(BM_FontMetricsLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace omnibus
