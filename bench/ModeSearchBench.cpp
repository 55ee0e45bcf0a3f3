// SPDX-License-Identifier: GPL-3.0-or-later
// How fast the mode search finds its modes, against a bare loop that walks the same grid the
// way the model writes it, every angle up to the first accepted one evaluated, with no fault
// checks and no callback: what the search would cost if it evaluated every angle.

#include <cmath>
#include <numbers>
#include <stop_token>

#include <benchmark/benchmark.h>

#include "Fixtures.h"
#include "base/CorrectlyRounded.h"
#include "solver/CalcLog.h"
#include "solver/ModeSearch.h"
#include "solver/SolveRun.h"

using namespace quillmar;

namespace {

// Replaces just the distance range of the start-up input, so the grids built from it differ in the
// number of distances and in nothing else.
TModeInput Input(double hFrom, double hTo) {
    TModeInput in = StartUpInput();
    in.hFrom = hFrom;
    in.hTo = hTo;
    return in;
}

// At a step of 0.5 this gives 151 distances, (150 - 75) / 0.5 + 1, and the large grid 10,001.
const TModeInput StartUp = Input(75, 150);
const TModeInput LargeGrid = Input(0, 5000);

// The walk with SearchMode's formulas, its tangent among them, minus every check and the
// callback.
double BareLoop(const TModeInput& input) {
    const TModeInput in = input;
    constexpr double Pi = std::numbers::pi;
    double best = 100;
    for (double h = in.hTo; h >= in.hFrom && h <= in.hTo; h -= 0.5) {
        double error = 100;
        for (double alpha = in.alphaFrom; alpha >= in.alphaFrom && alpha <= in.alphaTo && error > 2;
             alpha += 1) {
            const double V2 = in.n * in.D / 2;
            const double Q = in.d * in.d * Pi / 4 * in.V1;
            const double l = cr::Tan(alpha * Pi / 180) * (h / 1000 * 2) + in.d;
            const double deltaM = Q / (l * V2);
            const double V3 = in.d * in.d * Pi / 4 * in.V1 / (Pi * deltaM * in.D);
            const double t = in.L / V3;
            const double deltaCalc = deltaM * 1000;
            error = std::fabs(in.delta - deltaCalc) / 2 * 100;
            benchmark::DoNotOptimize(t);
            if (error <= 2 && error < best)
                best = error;
        }
    }
    return best;
}

void BM_BareLoop(benchmark::State& state, const TModeInput& in) {
    for (auto _ : state)
        benchmark::DoNotOptimize(BareLoop(in));
}

void BM_SearchMode(benchmark::State& state, const TModeInput& in) {
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchMode(in));
}

// As a front end runs it: with a stop request to check and progress to report.
void BM_SearchModeControlled(benchmark::State& state, const TModeInput& in) {
    // No stop is ever requested, so the search is not cut short by it.
    std::stop_source source;
    std::size_t reports = 0;
    const TRunControl control{source.get_token(), [&](const TRunProgress&) { ++reports; }};
    for (auto _ : state)
        benchmark::DoNotOptimize(SearchMode(in, {}, control));
    benchmark::DoNotOptimize(reports);
}

void BM_SearchModeLogged(benchmark::State& state, const TModeInput& in) {
    const TLang lang = FillLangs()[0];
    const TLocaleFormat locale;
    for (auto _ : state) {
        // A new log for each pass keeps lines from piling up across passes; making and destroying
        // it is part of the time.
        TCalcLog log;
        TLogWriter writer(log, lang, locale);
        benchmark::DoNotOptimize(
            SearchMode(in, [&](const TModeCandidate& c) { writer.LogCandidate(c); }));
        benchmark::DoNotOptimize(log.LineCount());
    }
}

void BM_SolveStartUp(benchmark::State& state) {
    const auto materials = FillMaterials();
    const auto langs = FillLangs();
    const TFieldTexts fields = StartUpFields();
    for (auto _ : state)
        benchmark::DoNotOptimize(Solve(fields, materials, langs[0], {}, {}).log->LineCount());
}

// Formatting N accepted combinations into the log grows linearly.
void BM_LogCandidates(benchmark::State& state) {
    const TLang lang = FillLangs()[0];
    const TLocaleFormat locale;
    for (auto _ : state) {
        TCalcLog log;
        TLogWriter writer(log, lang, locale);
        // The distance drops below zero from i = 301 on, which is harmless here because the values
        // are only formatted.
        for (int64_t i = 0; i < state.range(0); ++i)
            writer.LogCandidate({80, 150 - 0.5 * static_cast<double>(i), 0.51234, 1.2345});
        benchmark::DoNotOptimize(log.Lines().Text());
    }
    // Gives the linear fit asked for at registration its N: 1,000, 10,000 and 100,000.
    state.SetComplexityN(state.range(0));
}

} // namespace

BENCHMARK_CAPTURE(BM_BareLoop, startup, StartUp);
BENCHMARK_CAPTURE(BM_SearchMode, startup, StartUp);
BENCHMARK_CAPTURE(BM_SearchModeControlled, startup, StartUp);
BENCHMARK_CAPTURE(BM_SearchModeLogged, startup, StartUp);
BENCHMARK(BM_SolveStartUp);
BENCHMARK_CAPTURE(BM_BareLoop, large_grid, LargeGrid);
BENCHMARK_CAPTURE(BM_SearchMode, large_grid, LargeGrid);
BENCHMARK_CAPTURE(BM_SearchModeControlled, large_grid, LargeGrid);
BENCHMARK_CAPTURE(BM_SearchModeLogged, large_grid, LargeGrid);
BENCHMARK(BM_LogCandidates)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN);
