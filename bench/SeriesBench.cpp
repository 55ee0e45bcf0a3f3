// SPDX-License-Identifier: GPL-3.0-or-later
// A series of 1,000 rotation speeds over the start-up ranges, each run added to a set as the
// window adds it, against the same 1,000 runs solved and added one by one: the series' own
// cost is the difference. And a series of 10,000 on one thread against the same on a thread
// per core.

#include <benchmark/benchmark.h>

#include "Fixtures.h"
#include "results/Takes.h"
#include "solver/NumberText.h"
#include "solver/SeriesRun.h"

using namespace quillmar;

namespace {

constexpr double From = 50, Step = 0.1;
constexpr std::size_t Count = 1000;

void RunSeriesInto(std::size_t count, double step, std::size_t jobs, benchmark::State& state) {
    const auto materials = FillMaterials();
    const auto langs = FillLangs();
    const auto values = std::get<std::vector<double>>(
        SeriesValues(From, From + static_cast<double>(count - 1) * step, step));
    for (auto _ : state) {
        std::vector<TTakes> set;
        RunSeries(
            {StartUpFields(),
             TSeriesField::Rpm,
             values,
             materials,
             langs[0],
             {},
             [] { return TLocalDateTime{}; }},
            [&](TSeriesStep& step) { set.push_back(MakeTake(step.run, 0, {})); }, {}, jobs);
        benchmark::DoNotOptimize(set.data());
    }
}

void BM_Series1000(benchmark::State& state) {
    RunSeriesInto(Count, Step, 1, state);
}

// Argument: the pool's size, 0 for one thread per core.
void BM_Series10000(benchmark::State& state) {
    RunSeriesInto(10000, 0.01, static_cast<std::size_t>(state.range(0)), state);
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
BENCHMARK(BM_Series10000)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
