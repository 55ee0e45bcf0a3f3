// SPDX-License-Identifier: GPL-3.0-or-later
// How long the graph's marks take to place, for crowded sets of growing size on a plot of the
// graph window's size.

#include <benchmark/benchmark.h>

#include "graph/MarkPlacement.h"

namespace {

// Points on five columns and five rows of a 360 by 200 plot, several on each spot, as runs
// that repeat a material, a speed or an angle put them; marks of a "№12: 0.5012 " width.
void BM_PlaceMarks(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const QRectF plot(60, 40, 360, 200);
    QList<QPointF> points;
    QList<QSizeF> sizes;
    for (int i = 0; i < count; ++i) {
        points.append({plot.left() + 36 + 72 * (i % 3 == 2 ? 4 : i % 2),
                       plot.top() + 40 + 30 * ((i * 7) % 5)});
        sizes.append({78, 17});
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(PlaceMarks(points, sizes, plot));
}

} // namespace

BENCHMARK(BM_PlaceMarks)
    ->Arg(4)
    ->Arg(13)
    ->Arg(20)
    ->Arg(21)
    ->Arg(40)
    ->Arg(41)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
