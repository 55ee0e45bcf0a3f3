// SPDX-License-Identifier: GPL-3.0-or-later
// The list of the set's runs over 100,000 runs of a series over the rotation speed: the model
// following the set's change, a sort by an input's column and by a check's column (whose
// figures it computes for every run), and the texts of a screenful of rows.

#include <benchmark/benchmark.h>

#include "Fixtures.h"
#include "app/AppState.h"
#include "runs/RunListModel.h"
#include "runs/RunRemoval.h"

namespace {

constexpr int Runs = 100000;
constexpr int ScreenRows = 40;

std::vector<quillmar::TTakes> SeriesOverN() {
    std::vector<quillmar::TTakes> takes;
    takes.reserve(Runs);
    for (int i = 0; i < Runs; ++i) {
        const double n = 50 + 0.001 * ((i * 7919) % Runs);
        quillmar::TTakes t = Take(3.18, 0.00833 * n / 10, 15.7, n, 30 + i % 7, 75 + i % 13,
                                  0.5 + 0.0001 * (i % 17 - 8));
        t.t = 600.0 / n;
        t.D = 100;
        t.L = 200;
        t.d = 5;
        t.deltaRequired = 0.5;
        t.MaterialName = "ПП-Нп-14ст";
        takes.push_back(t);
    }
    return takes;
}

const std::vector<quillmar::TTakes>& Takes() {
    static const auto takes = SeriesOverN();
    return takes;
}

// The set filled in one batch, as a series or a file fills it, with the list's model and its
// sorting proxy following.
void BM_FillModel(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        TAppState app;
        TRunListModel model(app);
        TRunListSort sorted(&model);
        sorted.sort(0);
        auto takes = Takes();
        state.ResumeTiming();
        app.Set.Append(std::move(takes));
        benchmark::DoNotOptimize(sorted.rowCount());
    }
}
BENCHMARK(BM_FillModel)->Unit(benchmark::kMillisecond);

void BM_Sort(benchmark::State& state) {
    const auto column = static_cast<int>(state.range(0));
    TAppState app;
    app.Set.Append(Takes());
    TRunListModel model(app);
    TRunListSort sorted(&model);
    for (auto _ : state) {
        // The figures a check's column sorts by are made anew after each change of the set.
        model.Refresh();
        sorted.sort(column, Qt::AscendingOrder);
        sorted.sort(0, Qt::AscendingOrder);
        benchmark::DoNotOptimize(sorted.index(0, 0));
    }
}
BENCHMARK(BM_Sort)
    ->Arg(static_cast<int>(TRunListModel::TColumn::n))
    ->Arg(static_cast<int>(TRunListModel::TColumn::SpotWidth))
    ->Unit(benchmark::kMillisecond);

// What a view asks to paint one screen of the sorted list.
void BM_ScreenData(benchmark::State& state) {
    TAppState app;
    app.Set.Append(Takes());
    TRunListModel model(app);
    TRunListSort sorted(&model);
    sorted.sort(static_cast<int>(TRunListModel::TColumn::n));
    int first = 0;
    for (auto _ : state) {
        for (int row = first; row < first + ScreenRows; ++row)
            for (int column = 0; column < TRunListModel::ColumnCount; ++column) {
                const QModelIndex index = sorted.index(row, column);
                for (const int role : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole),
                                       int(Qt::ForegroundRole), int(Qt::ToolTipRole)})
                    benchmark::DoNotOptimize(index.data(role));
            }
        first = (first + 997) % (Runs - ScreenRows);
    }
}
BENCHMARK(BM_ScreenData)->Unit(benchmark::kMicrosecond);

// Removing a thousand runs spread over the set, as a selection in the sorted list makes them,
// with the model and its proxy following, and putting them back.
void BM_RemoveThousand(benchmark::State& state) {
    constexpr std::size_t Removed = 1000;
    std::vector<std::size_t> runs;
    for (std::size_t i = 0; i < Removed; ++i)
        runs.push_back(i * (Runs / Removed) + i % 7);
    TAppState app;
    app.Set.Append(Takes());
    TRunListModel model(app);
    TRunListSort sorted(&model);
    sorted.sort(static_cast<int>(TRunListModel::TColumn::n));
    TRunRemoval removal;
    for (auto _ : state) {
        removal.Remove(app.Set, runs);
        benchmark::DoNotOptimize(sorted.rowCount());
        state.PauseTiming();
        removal.Undo(app.Set);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RemoveThousand)->Unit(benchmark::kMillisecond);

} // namespace
