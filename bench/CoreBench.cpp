// What one slider step costs, and what every input the window allows costs together.
#include <benchmark/benchmark.h>

#include "MyStrings.h"
#include "TraceCalc.h"

namespace {

void OneResistanceLine(benchmark::State& state) {
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop idiom
        const float r = trace::Resistance(0.035F, 20.0F, 50.0F);
        benchmark::DoNotOptimize(trace::ResistanceLine(r, "."));
    }
}
BENCHMARK(OneResistanceLine);

void FloatToEngAlone(benchmark::State& state) {
    long double value = 0.0485714L;
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop idiom
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(FloatToEng(value, 2, 5, true, "."));
    }
}
BENCHMARK(FloatToEngAlone);

void WholeDomain(benchmark::State& state) {
    for (auto _ : state) {  // NOLINT(clang-analyzer-deadcode.DeadStores): the library's loop idiom
        std::size_t totalLength = 0;
        for (int row = 0; row < 5; ++row) {
            const float thickness = *trace::ThicknessForIndex(row);
            for (int width = 4; width <= 200; ++width) {
                for (int length = 5; length <= 100; ++length) {
                    const float r =
                        trace::Resistance(thickness, static_cast<float>(width), static_cast<float>(length));
                    totalLength += trace::ResistanceLine(r, ".").size();
                }
            }
        }
        benchmark::DoNotOptimize(totalLength);
    }
    state.SetItemsProcessed(state.iterations() * 5 * 197 * 96);
}
BENCHMARK(WholeDomain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
