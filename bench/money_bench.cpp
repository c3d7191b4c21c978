// Cost of one money text: the game formats every price, reward and balance each time a screen
// shows it, so the formatter sits on the frame's path.

#include "state/money/MoneyFormat.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>

namespace {

// Amounts of each kind the game shows, cycled so that no single branch gets predicted away.
constexpr std::array<double, 8> kSmall = {0, 7, 12.04, 12.5, 99.95, 250.25, 999.94, 999.96};
constexpr std::array<double, 8> kThousands = {1000, 1999, 12345, 123456.7, 1e6, 98765432.1, 1.5e9, 999999999999999};
constexpr std::array<double, 8> kAbove1e15 = {1e15, 1.5e15, 2.5e16, 1.2e17, 3.14159e20, 2.16e26, 7.77e40, 1e45};
constexpr std::array<double, 8> kHuge = {1e100, 4.2e150, 9.99e200, 1.23e250, 5e290, 1.79e308, 1.7976931348623157e308,
                                         6.02e302};

template <const std::array<double, 8>& Amounts>
void WithoutIcon(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(omnibus::MoneyFormat::DefaultWithoutIcon(Amounts[i++ % Amounts.size()]));
  }
}
BENCHMARK_TEMPLATE(WithoutIcon, kSmall)->Name("DefaultWithoutIcon/small");
BENCHMARK_TEMPLATE(WithoutIcon, kThousands)->Name("DefaultWithoutIcon/thousands");
BENCHMARK_TEMPLATE(WithoutIcon, kAbove1e15)->Name("DefaultWithoutIcon/1e15_and_up");
BENCHMARK_TEMPLATE(WithoutIcon, kHuge)->Name("DefaultWithoutIcon/huge");

void WithIcon(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(omnibus::MoneyFormat::Default(kThousands[i++ % kThousands.size()]));
}
BENCHMARK(WithIcon)->Name("Default/thousands");

// The player's choice of powers of ten instead of letters.
template <omnibus::NumberNotation Notation>
void InNotation(benchmark::State& state) {
  omnibus::MoneyFormat::SetNotation(Notation);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(omnibus::MoneyFormat::DefaultWithoutIcon(kAbove1e15[i++ % kAbove1e15.size()]));
  }
  omnibus::MoneyFormat::SetNotation(omnibus::NumberNotation::Letters);
}
BENCHMARK_TEMPLATE(InNotation, omnibus::NumberNotation::Scientific)->Name("DefaultWithoutIcon/scientific");
BENCHMARK_TEMPLATE(InNotation, omnibus::NumberNotation::Engineering)->Name("DefaultWithoutIcon/engineering");

}  // namespace
