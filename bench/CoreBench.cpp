// What one slider step costs, and what every input the window allows costs together.
#include <benchmark/benchmark.h>

#include <cstdint>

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
        for (int row = 0; row < static_cast<int>(trace::ThicknessTexts().size()); ++row) {
            const float thickness = *trace::ThicknessForIndex(row);
            for (int width = trace::kWidthMilRange.First; width <= trace::kWidthMilRange.Last; ++width) {
                for (int length = trace::kLengthMmRange.First; length <= trace::kLengthMmRange.Last;
                     ++length) {
                    const float r =
                        trace::Resistance(thickness, static_cast<float>(width), static_cast<float>(length));
                    totalLength += trace::ResistanceLine(r, ".").size();
                }
            }
        }
        benchmark::DoNotOptimize(totalLength);
    }
    constexpr auto kWidths = trace::kWidthMilRange.Last - trace::kWidthMilRange.First + 1;
    constexpr auto kLengths = trace::kLengthMmRange.Last - trace::kLengthMmRange.First + 1;
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(trace::ThicknessTexts().size()) *
                            kWidths * kLengths);
}
BENCHMARK(WholeDomain)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
