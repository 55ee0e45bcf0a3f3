// SPDX-License-Identifier: GPL-3.0-or-later
// The core's correctly rounded tangent against the C library's: over fresh arguments, each
// new to it (the fast path, and the exact way for the few it cannot settle), and over the
// angles of a walk asked for again and again, as a search asks.
#include <cmath>

#include <benchmark/benchmark.h>

#include "base/CorrectlyRounded.h"
#include "solver/Units.h"

namespace {

using namespace quillmar;

template <double (*Tan)(double)> void BM_FreshArguments(benchmark::State& state) {
    double x = 0.1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tan(x));
        x += 1.37e-6;
    }
}

template <double (*Tan)(double)> void BM_WalkAngles(benchmark::State& state) {
    int alpha = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(Tan(DegToRad(alpha)));
        alpha = alpha == 90 ? 0 : alpha + 1;
    }
}

double LibraryTan(double x) {
    return std::tan(x);
}

BENCHMARK(BM_FreshArguments<cr::Tan>)->Name("Tangent/fresh/correctly_rounded");
BENCHMARK(BM_FreshArguments<LibraryTan>)->Name("Tangent/fresh/library");
BENCHMARK(BM_WalkAngles<cr::Tan>)->Name("Tangent/walk/correctly_rounded");
BENCHMARK(BM_WalkAngles<LibraryTan>)->Name("Tangent/walk/library");

} // namespace
