// SPDX-License-Identifier: GPL-3.0-or-later
// What autosaving costs a series: a 10,000-value series over the start-up ranges with its set
// handed to the autosave as the window hands it (a copy every tenth of a second), against the
// same series alone. And how long one write of a set takes, which bounds how soon a change
// is on disk.

#include <chrono>
#include <filesystem>
#include <memory>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "Fixtures.h"
#include "results/Autosave.h"
#include "solver/SeriesRun.h"

using namespace quillmar;
namespace fs = std::filesystem;

namespace {

constexpr double From = 50, Step = 0.1;

fs::path Folder() {
    return fs::temp_directory_path() / ("quillmar-autosave-bench-" + std::to_string(::getpid()));
}

TSetContents Series(std::size_t count, TAutosave* autosave) {
    static const auto materials = FillMaterials();
    static const auto langs = FillLangs();
    const auto values = std::get<std::vector<double>>(
        SeriesValues(From, From + static_cast<double>(count - 1) * Step, Step));
    TSetContents set;
    auto handed = std::chrono::steady_clock::now();
    RunSeries(
        {StartUpFields(),
         TSeriesField::Rpm,
         values,
         materials,
         langs[0],
         {},
         [] { return TLocalDateTime{}; }},
        [&](TSeriesStep& step) {
            set.takes.push_back(MakeTake(step.run, 0, {}));
            const auto now = std::chrono::steady_clock::now();
            if (autosave && now - handed >= std::chrono::milliseconds(100)) {
                autosave->Save(std::make_shared<const TSetContents>(set));
                handed = now;
            }
        },
        {}, 0);
    return set;
}

// Argument: 1 to autosave, 0 not.
void BM_SeriesAutosave10000(benchmark::State& state) {
    const bool autosaved = state.range(0) != 0;
    for (auto _ : state) {
        std::unique_ptr<TAutosave> autosave;
        if (autosaved) {
            state.PauseTiming();
            autosave = std::make_unique<TAutosave>(Folder());
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(Series(10000, autosave.get()).takes.data());
        state.PauseTiming();
        autosave.reset();
        state.ResumeTiming();
    }
    fs::remove_all(Folder());
}

// Argument: the set's size.
void BM_AutosaveWrite(benchmark::State& state) {
    const auto set = Series(static_cast<std::size_t>(state.range(0)), nullptr);
    TAutosave autosave(Folder());
    for (auto _ : state)
        benchmark::DoNotOptimize(autosave.SaveNow(set));
}

} // namespace

BENCHMARK(BM_SeriesAutosave10000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_AutosaveWrite)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
