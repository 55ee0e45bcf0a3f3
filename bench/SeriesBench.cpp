// A series of 1,000 rotation speeds over the start-up ranges, each run added to a set as the
// window adds it, against the same 1,000 runs solved and added one by one: the series' own
// cost is the difference.

#include <benchmark/benchmark.h>

#include "Fixtures.h"
#include "results/Takes.h"
#include "solver/NumberText.h"
#include "solver/SeriesRun.h"

using namespace quillmar;

namespace {

constexpr double From = 50, Step = 0.1;
constexpr std::size_t Count = 1000;

void BM_Series1000(benchmark::State& state) {
    const auto materials = FillMaterials();
    const auto langs = FillLangs();
    const auto values = std::get<std::vector<double>>(SeriesValues(From, From + 999 * Step, Step));
    for (auto _ : state) {
        std::vector<TTakes> set;
        RunSeries(
            StartUpFields(), TSeriesField::Rpm, values, materials, langs[0], {},
            [] { return TLocalDateTime{}; },
            [&](TSeriesStep& step) { set.push_back(MakeTake(step.run, 0, {})); });
        benchmark::DoNotOptimize(set.data());
    }
}

void BM_Solve1000(benchmark::State& state) {
    const auto materials = FillMaterials();
    const auto langs = FillLangs();
    TFieldTexts fields = StartUpFields();
    for (auto _ : state) {
        std::vector<TTakes> set;
        for (std::size_t k = 0; k < Count; ++k) {
            fields.rpm = Fmt(From + static_cast<double>(k) * Step, ".");
            const TSolveRun run = Solve(fields, materials, langs[0], {}, {});
            set.push_back(MakeTake(run, 0, {}));
        }
        benchmark::DoNotOptimize(set.data());
    }
}

} // namespace

BENCHMARK(BM_Series1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Solve1000)->Unit(benchmark::kMillisecond);
